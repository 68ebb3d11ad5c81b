// The program a player runs; its start-up comes with the game itself.
int main() { return 0; }
