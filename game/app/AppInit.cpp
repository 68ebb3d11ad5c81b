#include "game/app/AppInit.h"

#include "engine/platform/Log.h"
#include "game/app/AppDelegate.h"

extern "C" void app_native_init(JNIEnv*, jobject) {
    eng::logSystem(3, "main", "app_native_init: creating the application");
    new AppDelegate();  // registers itself as the engine's application object
}
