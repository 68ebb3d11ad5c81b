/*
 * Plays a small part of JNI in plain C++, so that native code can reach registered functions
 * through an ordinary JNIEnv. The constructor fills a function table with entries that abort, then
 * puts working ones over the slots it plays. An entry gets from its JNIEnv* to the Impl, whose
 * mutex guards the registered methods, the live references and the handed-out texts; the pending
 * exception is kept per thread instead. Failures a Java program could see, such as an unknown
 * class, raise that exception, while misuse of JNI stops the process with a message.
 */
#include "engine/platform/JavaEnvStandIn.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/platform/Log.h"

namespace eng {

namespace {

// Every entry of JNINativeInterface_, in table order (read from <jni.h> by
// the build).
const char* const kFunctionNames[] = {
#include "JniFunctionNames.inc"
};
constexpr size_t kFunctionCount = sizeof(kFunctionNames) / sizeof(kFunctionNames[0]);
// The table holds nothing but pointers, so its size gives the number of slots. A missing or extra
// name would make unplayed<I> report the wrong function.
static_assert(kFunctionCount * sizeof(void*) == sizeof(JNINativeInterface_),
              "the generated names must cover <jni.h>'s function table");

// Never returns, so callers go straight on after a failed check without a branch of their own;
// live, for one, dereferences its iterator right after testing it. The flush matters because abort
// need not write out buffered text.
[[noreturn]] void stop(const char* function, const std::string& why) {
    std::fprintf(stderr, "Java stand-in: %s: %s\n", function, why.c_str());
    std::fflush(stderr);
    std::abort();
}

// The entry of slot I, for every function the stand-in does not play. It
// reads none of its arguments, so it may stand in any slot.
template <size_t I>
void unplayed() {
    stop(kFunctionNames[I], "this JNI function is not played by the Java stand-in");
}

using AnyEntry = void (*)();

template <size_t... I>
void fillUnplayed(JNINativeInterface_& table, std::index_sequence<I...>) {
    // One function is instantiated for each slot, so the message can name the one that was called.
    // The pointers are copied as bytes because the table's members have many different function
    // types and cannot be filled in a loop.
    const AnyEntry entries[] = {&unplayed<I>...};
    static_assert(sizeof(entries) == sizeof(JNINativeInterface_), "one entry a slot");
    std::memcpy(static_cast<void*>(&table), entries, sizeof(entries));
}

// A reference the environment hands out.
struct Object {
    // Checked when a reference comes back, since a cast can pass any jobject off as a jstring or a
    // jclass.
    enum class Kind { Class, String, Throwable };
    Kind kind = Kind::Class;
    std::string name;     // a class's path; an exception's description
    std::u16string text;  // a string's characters
};

// A jmethodID is the address of one of these. Everything but `code` stays fixed once the entry is
// made, so callee reads it without the lock; `code` is read and replaced under the lock.
struct Method {
    std::string classPath;
    std::string name;
    std::string signature;
    int argCount = 0;
    char returns = 'V';  // 'V', 'Z'; 'L' for an exception's toString
    // Null while unregistered.
    std::shared_ptr<const JavaEnvStandIn::BooleanMethod> code;
};

// "(" + "I" * n + ")" + "V" or "Z": n, or -1 for any other shape.
int intArgCount(const std::string& signature, char& returns) {
    // The shortest signature that fits is "()V", three characters.
    if (signature.size() < 3 || signature[0] != '(') return -1;
    size_t i = 1;
    while (i < signature.size() && signature[i] == 'I') ++i;
    // Exactly two characters must be left, the bracket and the result letter. For "(II)V" the loop
    // stops at i = 3, 3 + 2 equals the size 5, and the count is 2. "(I)" stops at i = 2 and is
    // refused here, before signature[i + 1] is read.
    if (i + 2 != signature.size() || signature[i] != ')') return -1;
    returns = signature[i + 1];
    if (returns != 'V' && returns != 'Z') return -1;
    return static_cast<int>(i - 1);
}

// Modified UTF-8 (and plain UTF-8's four-byte sequences) to UTF-16; a byte
// that starts no character becomes U+FFFD.
std::u16string fromUtf8(const char* utf8) {
    std::u16string out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    // The && chains below test the bytes from left to right, so a later byte is read only when the
    // one before it was not the terminator.
    auto follows = [&p](int i) { return (p[i] & 0xC0) == 0x80; };  // stops at the NUL
    while (*p) {
        const unsigned c = *p;
        if (c < 0x80) {
            out += static_cast<char16_t>(c);
            p += 1;
        } else if ((c & 0xE0) == 0xC0 && follows(1)) {
            // C0 80 decodes to U+0000 here, which is how modified UTF-8 carries a zero inside a
            // text.
            out += static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if ((c & 0xF0) == 0xE0 && follows(1) && follows(2)) {
            // A surrogate half written as three bytes passes through unchanged, so the modified
            // form ED A0 BD ED B8 80 comes out as the pair D83D DE00.
            out += static_cast<char16_t>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if ((c & 0xF8) == 0xF0 && follows(1) && follows(2) && follows(3)) {
            std::uint32_t cp = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            // Four bytes can also spell values below 0x10000 or up to 0x1FFFFF. Neither kind has a
            // surrogate pair, so each becomes one U+FFFD.
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                cp -= 0x10000;
                // U+1F600 leaves 0xF600 after the subtraction: the upper ten bits are 0x3D and the
                // lower ten 0x200, giving D83D DE00.
                out += static_cast<char16_t>(0xD800 + (cp >> 10));
                out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            } else {
                out += u'\uFFFD';
            }
            p += 4;
        } else {
            out += u'\uFFFD';
            // Moves on by one byte only, so decoding picks up again at the next good start: E2 82
            // 41 gives two U+FFFD and then "A".
            p += 1;
        }
    }
    return out;
}

// UTF-16 to modified UTF-8, as GetStringUTFChars gives it: U+0000 as two
// bytes, each half of a surrogate pair as three.
std::string toModifiedUtf8(const std::u16string& text) {
    std::string out;
    for (char16_t unit : text) {
        const unsigned c = unit;
        // Zero is kept out of this branch and falls into the next one as C0 80, so the result has
        // no NUL inside it and a C string reader sees the whole text.
        if (c != 0 && c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

// The environment handed out: the JNIEnv first, so that an entry finds the
// stand-in it belongs to from the JNIEnv* it is given.
struct EnvHolder {
    JNIEnv env;
    JavaEnvStandIn::Impl* impl;
};

struct JavaEnvStandIn::Impl {
    using Key = std::tuple<std::string, std::string, std::string>;

    // The constructor points holder.env at `table` and holder.impl at this object, so an Impl must
    // stay at its address once wired.
    EnvHolder holder;
    JNINativeInterface_ table;
    mutable std::mutex mutex;
    // Entries stay once made (an unregistered one only loses its code), so
    // a method id is never left dangling.
    std::map<Key, std::unique_ptr<Method>> methods;
    // Keyed by the object's own address, which is also the reference given out. An entry lives
    // until DeleteLocalRef takes it.
    std::unordered_map<jobject, std::unique_ptr<Object>> live;
    // The copies given out by GetStringUTFChars, by address, until ReleaseStringUTFChars takes
    // them back.
    std::unordered_map<const char*, std::unique_ptr<char[]>> utfChars;
    // Every exception's "toString" "()Ljava/lang/String;".
    Method toString;

    bool add(const std::string& classPath, const std::string& name, const std::string& signature, char returns,
             BooleanMethod method);
};

namespace {

using Impl = JavaEnvStandIn::Impl;

// The exception pending on this thread, and the stand-in it was raised in.
struct Pending {
    const Impl* owner = nullptr;
    std::string description;
};
// As in a Java VM, an exception belongs to the thread that raised it; other threads using the same
// environment carry on without it.
thread_local Pending t_pending;

// The cast relies on a standard-layout struct sharing its address with its first member. The
// JNIEnv* must therefore be the one inside an EnvHolder, not one from a Java VM.
Impl& standIn(JNIEnv* env) { return *reinterpret_cast<EnvHolder*>(env)->impl; }

bool isPending(const Impl& s) { return t_pending.owner == &s; }

void raise(Impl& s, std::string description) {
    t_pending.owner = &s;
    t_pending.description = std::move(description);
}

// What a Java VM checks before every function but the exception and
// release ones.
void noPending(const Impl& s, const char* function) {
    // Stopping here makes a forgotten ExceptionCheck show up at the next JNI call, with the
    // exception's own text in the message.
    if (isPending(s)) stop(function, "called with a Java exception pending (" + t_pending.description + ")");
}

jobject track(Impl& s, std::unique_ptr<Object> object) {
    // Taken before the move, which empties `object`. The address stays good because the map owns
    // the object through a pointer, and a rehash does not move the object itself.
    jobject ref = reinterpret_cast<jobject>(object.get());
    std::lock_guard<std::mutex> lock(s.mutex);
    s.live.emplace(ref, std::move(object));
    return ref;
}

jobject newObject(Impl& s, Object::Kind kind, std::string name, std::u16string text = std::u16string()) {
    std::unique_ptr<Object> object(new Object);
    object->kind = kind;
    object->name = std::move(name);
    object->text = std::move(text);
    return track(s, std::move(object));
}

// A copy of the live object behind `ref`, which must be of `kind`.
Object live(const Impl& s, jobject ref, Object::Kind kind, const char* function) {
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.live.find(ref);
    if (it == s.live.end()) stop(function, "a reference that is not live (given back, or never handed out)");
    if (it->second->kind != kind) stop(function, "a reference of another kind");
    // Copied while the lock is held, since another thread may give the reference back as soon as
    // it is released.
    return *it->second;
}

// --- classes and methods ---

jclass JNICALL FindClass(JNIEnv* env, const char* name) {
    Impl& s = standIn(env);
    noPending(s, "FindClass");
    bool found = false;
    if (name) {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Keys sort by class path first, so a key with an empty name and signature lands at the
        // start of that class's methods. The walk ends when the path changes or a method with code
        // turns up. A class thus exists only while at least one of its methods is registered.
        for (auto it = s.methods.lower_bound(Impl::Key(name, "", ""));
             it != s.methods.end() && std::get<0>(it->first) == name && !found; ++it)
            found = it->second->code != nullptr;
    }
    if (!found) {
        raise(s, std::string("java.lang.NoClassDefFoundError: ") + (name ? name : "null"));
        return nullptr;
    }
    return static_cast<jclass>(newObject(s, Object::Kind::Class, name));
}

jmethodID JNICALL GetStaticMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    Impl& s = standIn(env);
    noPending(s, "GetStaticMethodID");
    const Object c = live(s, cls, Object::Kind::Class, "GetStaticMethodID");
    if (name && signature) {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Name and signature must both match exactly: "(I)V" and "()V" under one name are two
        // methods. An entry that has lost its code counts as missing.
        auto it = s.methods.find(Impl::Key(c.name, name, signature));
        if (it != s.methods.end() && it->second->code) return reinterpret_cast<jmethodID>(it->second.get());
    }
    raise(s, std::string("java.lang.NoSuchMethodError: ") + (name ? name : "null"));
    return nullptr;
}

// The method `id` of class `cls`, checked for a call of kind `returns`.
const Method& callee(const Impl& s, jclass cls, jmethodID id, char returns, const char* function) {
    noPending(s, function);
    const Object c = live(s, cls, Object::Kind::Class, function);
    if (!id) stop(function, "a null method id");
    const Method& m = *reinterpret_cast<const Method*>(id);
    // An id works only with a class reference of the same path, though not necessarily the
    // reference it was looked up with.
    if (m.classPath != c.name) stop(function, m.name + " is a method of " + m.classPath + ", not of " + c.name);
    if (m.returns != returns)
        stop(function, m.name + m.signature + " called as a " + (returns == 'V' ? "void" : "boolean") + " method");
    return m;
}

bool invoke(const Impl& s, const Method& m, const std::vector<jint>& args) {
    std::shared_ptr<const JavaEnvStandIn::BooleanMethod> code;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        code = m.code;
    }
    return code && (*code)(args);  // nothing runs once unregistered
}

std::vector<jint> argsOf(const Method& m, va_list args) {
    std::vector<jint> out;
    // The count comes from the registered signature. va_arg cannot check what was passed, so the
    // caller must supply that many jint values.
    for (int i = 0; i < m.argCount; ++i) out.push_back(va_arg(args, jint));
    return out;
}

std::vector<jint> argsOf(const Method& m, const jvalue* args) {
    std::vector<jint> out;
    // Reads the int member because intArgCount lets no other argument type be registered.
    for (int i = 0; i < m.argCount; ++i) out.push_back(args[i].i);
    return out;
}

jboolean callStaticV(JNIEnv* env, jclass cls, jmethodID id, char returns, va_list args, const char* function) {
    const Impl& s = standIn(env);
    // Comes before argsOf, which needs the checked method's argCount to know how far to read.
    const Method& m = callee(s, cls, id, returns, function);
    return invoke(s, m, argsOf(m, args)) ? JNI_TRUE : JNI_FALSE;
}

jboolean callStaticA(JNIEnv* env, jclass cls, jmethodID id, char returns, const jvalue* args, const char* function) {
    const Impl& s = standIn(env);
    const Method& m = callee(s, cls, id, returns, function);
    return invoke(s, m, argsOf(m, args)) ? JNI_TRUE : JNI_FALSE;
}

void JNICALL CallStaticVoidMethodV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
    callStaticV(env, cls, id, 'V', args, "CallStaticVoidMethodV");
}

void JNICALL CallStaticVoidMethod(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    // Goes to the shared helper and not through the V entry, so that a message names the function
    // the caller really used.
    callStaticV(env, cls, id, 'V', args, "CallStaticVoidMethod");
    va_end(args);
}

void JNICALL CallStaticVoidMethodA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {
    callStaticA(env, cls, id, 'V', args, "CallStaticVoidMethodA");
}

jboolean JNICALL CallStaticBooleanMethodV(JNIEnv* env, jclass cls, jmethodID id, va_list args) {
    return callStaticV(env, cls, id, 'Z', args, "CallStaticBooleanMethodV");
}

jboolean JNICALL CallStaticBooleanMethod(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    // Held in a variable because va_end has to run before the function returns.
    const jboolean answer = callStaticV(env, cls, id, 'Z', args, "CallStaticBooleanMethod");
    va_end(args);
    return answer;
}

jboolean JNICALL CallStaticBooleanMethodA(JNIEnv* env, jclass cls, jmethodID id, const jvalue* args) {
    return callStaticA(env, cls, id, 'Z', args, "CallStaticBooleanMethodA");
}

// --- texts ---

// A null text is a null answer (a Java VM would not take it).
jstring JNICALL NewStringUTF(JNIEnv* env, const char* utf8) {
    Impl& s = standIn(env);
    noPending(s, "NewStringUTF");
    if (!utf8) return nullptr;
    return static_cast<jstring>(newObject(s, Object::Kind::String, std::string(), fromUtf8(utf8)));
}

jstring JNICALL NewString(JNIEnv* env, const jchar* unicode, jsize length) {
    Impl& s = standIn(env);
    noPending(s, "NewString");
    // A null pointer is accepted with length 0 only, and gives an empty string.
    if (length < 0 || (!unicode && length > 0)) stop("NewString", "no characters for a length of " + std::to_string(length));
    std::u16string text;
    // The units are copied as they are, zeros and lone surrogates included, since a Java string
    // may hold both.
    for (jsize i = 0; i < length; ++i) text += static_cast<char16_t>(unicode[i]);
    return static_cast<jstring>(newObject(s, Object::Kind::String, std::string(), std::move(text)));
}

jsize JNICALL GetStringLength(JNIEnv* env, jstring text) {
    const Impl& s = standIn(env);
    noPending(s, "GetStringLength");
    // Counts UTF-16 units and not characters, so U+1F600 counts as 2. GetStringRegion measures its
    // range in the same units.
    return static_cast<jsize>(live(s, text, Object::Kind::String, "GetStringLength").text.size());
}

void JNICALL GetStringRegion(JNIEnv* env, jstring text, jsize start, jsize length, jchar* buffer) {
    Impl& s = standIn(env);
    noPending(s, "GetStringRegion");
    const std::u16string chars = live(s, text, Object::Kind::String, "GetStringRegion").text;
    // The signs are tested before the casts, and the sum is made in size_t because two large jsize
    // values could overflow. A start at the very end with length 0 is still in range.
    if (start < 0 || length < 0 || static_cast<size_t>(start) + static_cast<size_t>(length) > chars.size()) {
        raise(s, "java.lang.StringIndexOutOfBoundsException");
        return;
    }
    // The buffer must have room for `length` units; no terminator is added.
    for (jsize i = 0; i < length; ++i) buffer[i] = chars[static_cast<size_t>(start + i)];
}

// 0 for a null text.
jsize JNICALL GetStringUTFLength(JNIEnv* env, jstring text) {
    const Impl& s = standIn(env);
    noPending(s, "GetStringUTFLength");
    if (!text) return 0;
    // The size in modified UTF-8 without the terminator: U+1F600 counts as 6, three bytes for each
    // surrogate half.
    return static_cast<jsize>(toModifiedUtf8(live(s, text, Object::Kind::String, "GetStringUTFLength").text).size());
}

// Null for a null text.
const char* JNICALL GetStringUTFChars(JNIEnv* env, jstring text, jboolean* isCopy) {
    Impl& s = standIn(env);
    noPending(s, "GetStringUTFChars");
    if (isCopy) *isCopy = JNI_TRUE;
    if (!text) return nullptr;
    const std::string utf8 = toModifiedUtf8(live(s, text, Object::Kind::String, "GetStringUTFChars").text);
    // One byte more for the terminator, which the memcpy takes along from c_str().
    std::unique_ptr<char[]> copy(new char[utf8.size() + 1]);
    std::memcpy(copy.get(), utf8.c_str(), utf8.size() + 1);
    const char* out = copy.get();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.utfChars.emplace(out, std::move(copy));
    return out;
}

// Has no check for a pending exception, since JNI allows the release functions while one is
// pending and a caller may tidy up before clearing it.
void JNICALL ReleaseStringUTFChars(JNIEnv* env, jstring, const char* chars) {
    Impl& s = standIn(env);
    if (!chars) return;
    // Declared outside the locked block, so the memory is freed after the mutex is released.
    std::unique_ptr<char[]> copy;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.utfChars.find(chars);
        if (it == s.utfChars.end()) stop("ReleaseStringUTFChars", "a text that was not handed out");
        copy = std::move(it->second);
        s.utfChars.erase(it);
    }
}

// A null reference is ignored.
void JNICALL DeleteLocalRef(JNIEnv* env, jobject ref) {
    Impl& s = standIn(env);
    if (!ref) return;
    std::unique_ptr<Object> object;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.live.find(ref);
        // A second delete of the same reference ends up here, because the first one erased its
        // entry.
        if (it == s.live.end()) stop("DeleteLocalRef", "a reference that is not live (given back, or never handed out)");
        object = std::move(it->second);
        s.live.erase(it);
    }
}

// --- exceptions ---

jboolean JNICALL ExceptionCheck(JNIEnv* env) { return isPending(standIn(env)) ? JNI_TRUE : JNI_FALSE; }

jthrowable JNICALL ExceptionOccurred(JNIEnv* env) {
    Impl& s = standIn(env);
    if (!isPending(s)) return nullptr;
    // A new reference on each call, each needing its own DeleteLocalRef. The description is copied
    // into the object, so it outlives ExceptionClear; the exception itself stays pending until
    // then.
    return static_cast<jthrowable>(newObject(s, Object::Kind::Throwable, t_pending.description));
}

void JNICALL ExceptionClear(JNIEnv* env) {
    if (isPending(standIn(env))) t_pending = Pending();
}

jclass JNICALL GetObjectClass(JNIEnv* env, jobject object) {
    Impl& s = standIn(env);
    noPending(s, "GetObjectClass");
    const char* path = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        auto it = s.live.find(object);
        if (it == s.live.end()) stop("GetObjectClass", "a reference that is not live (given back, or never handed out)");
        switch (it->second->kind) {
            case Object::Kind::Class: path = "java/lang/Class"; break;
            case Object::Kind::String: path = "java/lang/String"; break;
            case Object::Kind::Throwable: path = "java/lang/Throwable"; break;
        }
    }
    // Made after the lock is released, because newObject takes the same mutex through track and it
    // is not recursive.
    return static_cast<jclass>(newObject(s, Object::Kind::Class, path));
}

// Only an exception's "toString" is there.
jmethodID JNICALL GetMethodID(JNIEnv* env, jclass cls, const char* name, const char* signature) {
    Impl& s = standIn(env);
    noPending(s, "GetMethodID");
    const Object c = live(s, cls, Object::Kind::Class, "GetMethodID");
    if (c.name == "java/lang/Throwable" && name && signature && std::strcmp(name, "toString") == 0 &&
        std::strcmp(signature, "()Ljava/lang/String;") == 0)
        return reinterpret_cast<jmethodID>(&s.toString);
    raise(s, std::string("java.lang.NoSuchMethodError: ") + (name ? name : "null"));
    return nullptr;
}

jobject callToString(Impl& s, jobject object, jmethodID id, const char* function) {
    noPending(s, function);
    // Comparing addresses is enough, as toString is the one method GetMethodID gives out.
    if (id != reinterpret_cast<jmethodID>(&s.toString)) stop(function, "only an exception's toString is played");
    const Object e = live(s, object, Object::Kind::Throwable, function);
    // For a Throwable `name` holds the description given to throwException, so that text is what
    // toString answers.
    return newObject(s, Object::Kind::String, std::string(), fromUtf8(e.name.c_str()));
}

jobject JNICALL CallObjectMethodV(JNIEnv* env, jobject object, jmethodID id, va_list) {
    return callToString(standIn(env), object, id, "CallObjectMethodV");
}

jobject JNICALL CallObjectMethod(JNIEnv* env, jobject object, jmethodID id, ...) {
    return callToString(standIn(env), object, id, "CallObjectMethod");
}

jobject JNICALL CallObjectMethodA(JNIEnv* env, jobject object, jmethodID id, const jvalue*) {
    return callToString(standIn(env), object, id, "CallObjectMethodA");
}

}  // namespace

bool JavaEnvStandIn::Impl::add(const std::string& classPath, const std::string& name, const std::string& signature,
                               char returns, BooleanMethod method) {
    char shapeReturns = 0;
    const int argCount = intArgCount(signature, shapeReturns);
    // The signature's result letter must agree with the kind being registered, so "(I)Z" is
    // refused for a void method. An empty function is refused too, which means an entry that has
    // code can be called.
    if (argCount < 0 || shapeReturns != returns || !method) {
        logDebug("Java stand-in: cannot register %s.%s%s (only int arguments and a %s result)", classPath.c_str(),
                 name.c_str(), signature.c_str(), returns == 'V' ? "void" : "boolean");
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex);
    // A new key gets an empty slot here. A known one keeps its Method and its address, so an id
    // looked up before a second registration, or before an unregistering, runs the new code.
    std::unique_ptr<Method>& slot = methods[Key(classPath, name, signature)];
    if (!slot) {
        slot.reset(new Method);
        slot->classPath = classPath;
        slot->name = name;
        slot->signature = signature;
        slot->argCount = argCount;
        slot->returns = returns;
    }
    // Only the pointer is replaced; a call already running holds the old code through the copy
    // made in invoke.
    slot->code = std::make_shared<const BooleanMethod>(std::move(method));
    return true;
}

JavaEnvStandIn::JavaEnvStandIn() : m_impl(new Impl) {
    Impl& s = *m_impl;
    // Has to come before the assignments below, since it writes the whole table. NewLocalRef and
    // NewGlobalRef are among the slots that keep aborting; the bridge uses them only with classes
    // taken from a VM in onLoad.
    fillUnplayed(s.table, std::make_index_sequence<kFunctionCount>());
    s.table.FindClass = &FindClass;
    s.table.GetStaticMethodID = &GetStaticMethodID;
    s.table.CallStaticVoidMethod = &CallStaticVoidMethod;
    s.table.CallStaticVoidMethodV = &CallStaticVoidMethodV;
    s.table.CallStaticVoidMethodA = &CallStaticVoidMethodA;
    s.table.CallStaticBooleanMethod = &CallStaticBooleanMethod;
    s.table.CallStaticBooleanMethodV = &CallStaticBooleanMethodV;
    s.table.CallStaticBooleanMethodA = &CallStaticBooleanMethodA;
    s.table.NewStringUTF = &NewStringUTF;
    s.table.NewString = &NewString;
    s.table.GetStringLength = &GetStringLength;
    s.table.GetStringRegion = &GetStringRegion;
    s.table.GetStringUTFLength = &GetStringUTFLength;
    s.table.GetStringUTFChars = &GetStringUTFChars;
    s.table.ReleaseStringUTFChars = &ReleaseStringUTFChars;
    s.table.DeleteLocalRef = &DeleteLocalRef;
    s.table.ExceptionCheck = &ExceptionCheck;
    s.table.ExceptionOccurred = &ExceptionOccurred;
    s.table.ExceptionClear = &ExceptionClear;
    s.table.GetObjectClass = &GetObjectClass;
    s.table.GetMethodID = &GetMethodID;
    s.table.CallObjectMethod = &CallObjectMethod;
    s.table.CallObjectMethodV = &CallObjectMethodV;
    s.table.CallObjectMethodA = &CallObjectMethodA;
    s.holder.env.functions = &s.table;
    s.holder.impl = &s;
    s.toString.classPath = "java/lang/Throwable";
    s.toString.name = "toString";
    s.toString.signature = "()Ljava/lang/String;";
    // Neither 'V' nor 'Z', so a static call made with this id is stopped in callee.
    s.toString.returns = 'L';
}

JavaEnvStandIn::~JavaEnvStandIn() {
    if (isPending(*m_impl)) t_pending = Pending();
}

JavaEnvStandIn& JavaEnvStandIn::shared() {
    static JavaEnvStandIn* standIn = new JavaEnvStandIn();  // never freed, see the header
    return *standIn;
}

// The same pointer for every thread; what differs between threads is the pending exception.
JNIEnv* JavaEnvStandIn::env() { return &m_impl->holder.env; }

bool JavaEnvStandIn::registerVoidMethod(const std::string& classPath, const std::string& name,
                                        const std::string& signature, VoidMethod method) {
    BooleanMethod wrapped;
    // An empty function is left unwrapped, because the lambda would hide its emptiness from add,
    // which refuses it.
    if (method)
        wrapped = [m = std::move(method)](const std::vector<jint>& args) {
            m(args);
            // A filler: the void entries drop the answer, and callee keeps boolean calls away from
            // a void method.
            return false;
        };
    return m_impl->add(classPath, name, signature, 'V', std::move(wrapped));
}

bool JavaEnvStandIn::registerBooleanMethod(const std::string& classPath, const std::string& name,
                                           const std::string& signature, BooleanMethod method) {
    return m_impl->add(classPath, name, signature, 'Z', std::move(method));
}

void JavaEnvStandIn::unregisterMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto it = m_impl->methods.find(Impl::Key(classPath, name, signature));
    // Later look-ups fail as if the method had never been there, while a call through an id
    // already held runs nothing and answers false.
    if (it != m_impl->methods.end()) it->second->code.reset();
}

void JavaEnvStandIn::clear() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Takes the code from every method, but leaves live references, handed-out texts and a pending
    // exception as they are.
    for (auto& entry : m_impl->methods) entry.second->code.reset();
}

// For use inside a registered method: it marks the exception pending on the calling thread and
// returns, so the C++ code after it still runs. A second call before the clearing replaces the
// first description.
void JavaEnvStandIn::throwException(const std::string& description) { raise(*m_impl, description); }

int JavaEnvStandIn::localRefCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // Covers class, string and exception references from every thread; 0 means that each one
    // handed out has been given back.
    return static_cast<int>(m_impl->live.size());
}

int JavaEnvStandIn::utfCharsOutstanding() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return static_cast<int>(m_impl->utfChars.size());
}

}  // namespace eng
