/*
 * Starts a Java machine inside the GoogleTest process, hands it to the code under test, and gives
 * tests helpers that call static Java methods and read or set static fields by name. SetUp fills
 * g_env, and the static helpers reach Java through it, so they work only after SetUp and on the
 * thread that ran it. Two observers watch the code under test: one collects engine log lines
 * through the log sink, the other points descriptor 1 at a temporary file and replays the text
 * when it ends. Both change process-wide state and put it back in their destructors.
 */
#include "JvmEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

#include "engine/core/Log.h"
#include "services/jni/JavaString.h"
#include "services/jni/JavaVm.h"
#include "services/jni/LocalRef.h"

namespace jni_test {

namespace {

// Null until SetUp has run; a JNIEnv is valid only on the thread it belongs to.
JNIEnv* g_env = nullptr;

// -Xcheck:jni checks every JNI call the code under test makes; -Xrs keeps the JVM's signal
// handlers out of the test process's way.
class JvmEnvironment : public testing::Environment {
public:
    void SetUp() override {
        std::string classPath = std::string("-Djava.class.path=") + BRAKMOOR_TEST_JAR;
        // The options hold bare pointers, so classPath has to outlive the JNI_CreateJavaVM call.
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof(options) / sizeof(options[0]);
        args.options = options;
        // An option the machine does not know makes creation fail instead of being dropped
        // silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        void* env = nullptr;
        if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
            std::fprintf(stderr, "cannot create the Java machine\n");
            // The helpers use g_env without a null check, so no test could run without the
            // machine.
            std::abort();
        }
        g_env = static_cast<JNIEnv*>(env);
        jvm::install(vm);
    }

    void TearDown() override {
        JavaVM* vm = jvm::installed();
        // Uninstalled before it is destroyed, so that nobody can fetch a dead machine through
        // installed().
        jvm::install(nullptr);
        if (vm) vm->DestroyJavaVM();
    }
};

// Registered during static initialisation, before RUN_ALL_TESTS can start; GoogleTest takes
// ownership of the object.
const auto* const g_environment = testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Takes the JNI form of the name, with slashes. On failure ExceptionDescribe prints the pending
// exception and also clears it, so later JNI calls can go on; the caller gets an empty reference
// and returns its default.
LocalRef<jclass> classAt(const std::string& classPath) {
    LocalRef<jclass> found(g_env, g_env->FindClass(classPath.c_str()));
    if (g_env->ExceptionCheck()) {
        g_env->ExceptionDescribe();
        ADD_FAILURE() << "no class " << classPath;
        return {};
    }
    return found;
}

}  // namespace

JNIEnv* env() { return g_env; }

std::string callStaticString(const std::string& classPath, const std::string& method) {
    LocalRef<jclass> owner = classAt(classPath);
    if (!owner) return "";
    jmethodID id = g_env->GetStaticMethodID(owner.get(), method.c_str(), "()Ljava/lang/String;");
    EXPECT_FALSE(g_env->ExceptionCheck()) << method;
    LocalRef<jstring> text(g_env, static_cast<jstring>(g_env->CallStaticObjectMethod(owner.get(), id)));
    EXPECT_FALSE(g_env->ExceptionCheck()) << method;
    return java_string::read(g_env, text.get(), 1 << 20).value_or("");
}

std::string staticStringField(const std::string& classPath, const std::string& field) {
    LocalRef<jclass> owner = classAt(classPath);
    if (!owner) return "";
    jfieldID id = g_env->GetStaticFieldID(owner.get(), field.c_str(), "Ljava/lang/String;");
    EXPECT_FALSE(g_env->ExceptionCheck()) << field;
    LocalRef<jstring> text(g_env, static_cast<jstring>(g_env->GetStaticObjectField(owner.get(), id)));
    return java_string::read(g_env, text.get(), 1 << 20).value_or("");
}

int staticIntField(const std::string& classPath, const std::string& field) {
    LocalRef<jclass> owner = classAt(classPath);
    // A field may really hold -1, but by then classAt has already failed the test.
    if (!owner) return -1;
    jfieldID id = g_env->GetStaticFieldID(owner.get(), field.c_str(), "I");
    EXPECT_FALSE(g_env->ExceptionCheck()) << field;
    return g_env->GetStaticIntField(owner.get(), id);
}

void setStaticIntField(const std::string& classPath, const std::string& field, int value) {
    LocalRef<jclass> owner = classAt(classPath);
    if (!owner) return;
    jfieldID id = g_env->GetStaticFieldID(owner.get(), field.c_str(), "I");
    EXPECT_FALSE(g_env->ExceptionCheck()) << field;
    g_env->SetStaticIntField(owner.get(), id, value);
}

LogRecorder::LogRecorder() {
    // The sink captures this, so the destructor has to replace it before lines_ is gone.
    engine::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogRecorder::~LogRecorder() { engine::setLogSink({}); }

bool LogRecorder::contains(const std::string& part) const {
    for (const std::string& line : lines_) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Flushing first sends text buffered earlier to the real output. The redirection works on the
// descriptor, so writes that bypass this program's stdio are caught too.
StdoutCapture::StdoutCapture() {
    std::fflush(stdout);
    char path[] = "/tmp/brakmoor-jni-stdout-XXXXXX";
    file_ = mkstemp(path);
    if (file_ < 0) return;
    // The open descriptor keeps the nameless file alive, and it vanishes on close even if the test
    // crashes.
    unlink(path);
    saved_ = dup(STDOUT_FILENO);
    dup2(file_, STDOUT_FILENO);
}

StdoutCapture::~StdoutCapture() { finish(); }

std::string StdoutCapture::finish() {
    // saved_ is -1 when the capture never began or has already ended, so the destructor can call
    // this after a test did, without replaying the text twice.
    if (saved_ < 0) return text_;
    // Must come before dup2, or text still buffered would miss the file.
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
    saved_ = -1;
    // After dup2 both descriptors share one file offset, which stands at the end of what was
    // written; without rewinding, read would return nothing.
    lseek(file_, 0, SEEK_SET);
    char buffer[4096];
    ssize_t count = 0;
    while ((count = read(file_, buffer, sizeof buffer)) > 0) text_.append(buffer, static_cast<size_t>(count));
    close(file_);
    // What was captured still belongs in the test's output, where CTest looks for warnings too.
    std::fwrite(text_.data(), 1, text_.size(), stdout);
    return text_;
}

}  // namespace jni_test
