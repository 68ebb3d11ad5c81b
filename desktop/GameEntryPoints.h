#pragma once
#include <jni.h>

#include <functional>
#include <string>

namespace eng {

// How long a friend list may be, as the game keeps it.
struct FriendListLimits {
    int records = 0;  // records a list holds at most (index 0 .. records - 1)
    int idChars = 0;  // characters of a friend id the game keeps
};

// What the desktop program knows of the game it runs, handed in whole by
// the program's main (a test hands its own): the game's start-up entry, the
// Java activity class whose static methods the game calls, the limits of a
// friend list, and the activity's native methods through which the Java
// side answers. Those take the JNI arguments a Java VM passes (the calling
// object is null here) and are called on the Java stand-in's own thread.
struct GameEntryPoints {
    // The library's start-up entry, which makes the application object.
    void (*startUp)(JNIEnv* env, jobject activity) = nullptr;
    // The activity's class path: the Java stand-in puts its methods there.
    std::string activityClass;
    FriendListLimits friendList;

    // "InappSuccess(int)": bucks pack `pack` was bought.
    std::function<jint(JNIEnv* env, jobject thiz, jint pack)> purchased;
    // "InappFaild()": a purchase failed.
    std::function<jint(JNIEnv* env, jobject thiz)> purchaseFailed;
    // "YourInfoSend(int, String, int)" with one friend: the friend's
    // commander code, id (a local reference the caller keeps) and index.
    std::function<jint(JNIEnv* env, jobject thiz, jint code, jstring id, jint index)> friendRecord;
    // The closing call of a list: the same native method with code 0, an
    // empty id and index 0.
    std::function<jint(JNIEnv* env, jobject thiz, jint code, jstring id, jint index)> friendListClosed;
};

}  // namespace eng
