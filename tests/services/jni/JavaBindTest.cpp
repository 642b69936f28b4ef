/*
 * Checks the calling of static Java methods from C++ inside a running Java machine. A JavaBind
 * takes the dotted package, class, method and format, derives the signature from the format, looks
 * the method up and calls it. What arrived is read from static fields of the Java class Probe, and
 * failures are seen in the recorded log and by asking whether an exception is pending. The tick
 * counter in Probe outlives a single test, so tests that count set it to zero first.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "JvmEnvironment.h"
#include "services/jni/JavaBind.h"

namespace {

using jni_test::LogRecorder;

// The helpers take the class in slash form, while JavaBind gets "brakmoor.test" and "Probe" apart;
// both must lead to the same class.
constexpr char kProbe[] = "brakmoor/test/Probe";

TEST(JavaBind, JoinsThePackageAndBuildsTheSignatureFromTheFormat) {
    struct Case {
        const char* package;
        const char* className;
        const char* format;
        const char* classPath;
        const char* voidSignature;
        const char* boolSignature;
    };
    const Case cases[] = {
        {"org.brakmoor.game", "AdsWrapper", "", "org/brakmoor/game/AdsWrapper", "()V", "()Z"},
        {"org.brakmoor.game", "AppActivity", "%s", "org/brakmoor/game/AppActivity", "(Ljava/lang/String;)V",
         "(Ljava/lang/String;)Z"},
        {"a.b", "C", "%b %d %f %c %s", "a/b/C", "(ZIFCLjava/lang/String;)V", "(ZIFCLjava/lang/String;)Z"},
        {"a", "B", "%s%d", "a/B", "(Ljava/lang/String;I)V", "(Ljava/lang/String;I)Z"},
        {"", "Top", "%d", "Top", "(I)V", "(I)Z"},
        // Anything in the format that is no code makes the method unusable.
        {"a", "B", "%x", "a/B", "", ""},
        {"a", "B", "%d,%d", "a/B", "", ""},
        {"a", "B", "%", "a/B", "", ""},
    };
    for (const Case& c : cases) {
        const JavaBind bind(c.package, c.className, "m", c.format);
        EXPECT_EQ(bind.classPath(), c.classPath) << c.format;
        // The return type is not part of the format: the caller adds it, V for call() and Z for
        // bool_call(). Spaces between codes are skipped, so "%b %d" gives ZI, but a comma empties
        // the whole signature.
        EXPECT_EQ(bind.signature('V'), c.voidSignature) << c.format;
        EXPECT_EQ(bind.signature('Z'), c.boolSignature) << c.format;
    }
}

TEST(JavaBind, PassesEveryKindOfArgumentAndLogsTheLookup) {
    LogRecorder log;
    // The character arrives as its UTF-16 value, which is why 'Q' reads as 81 below.
    JavaBind("brakmoor.test", "Probe", "allCodes", "%b %d %f %c %s").call(true, -7, 2.5f, u'Q', "text");

    EXPECT_EQ(jni_test::staticStringField(kProbe, "last"), "true -7 2.5 81 text");
    // One line comes before the lookup and one with its outcome. The signature brings its own
    // parentheses, so they appear doubled in the text.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "JavaBind: find method [ brakmoor/test/Probe allCodes((ZIFCLjava/lang/String;)V) ] ");
    EXPECT_EQ(log.lines()[1], "JavaBind: find method [ brakmoor/test/Probe allCodes((ZIFCLjava/lang/String;)V) ] found");
}

TEST(JavaBind, BoolCallReturnsTheAnswer) {
    EXPECT_TRUE(JavaBind("brakmoor.test", "Probe", "yes", "").bool_call());
    EXPECT_FALSE(JavaBind("brakmoor.test", "Probe", "no", "").bool_call());
}

// A failed FindClass or GetStaticMethodID leaves a Java exception pending; any further JNI
// call is then undefined (HotSpot's -Xcheck:jni stops the process on it).
TEST(JavaBind, AMethodNotFoundIsNotCalledAndLeavesNoExceptionPending) {
    struct Case {
        const char* package;
        const char* className;
        const char* method;
        const char* format;
        const char* exception;
    };
    const Case cases[] = {
        {"brakmoor.test", "Absent", "tick", "", "java.lang.NoClassDefFoundError: brakmoor/test/Absent"},
        {"brakmoor.test", "Probe", "absent", "", "java.lang.NoSuchMethodError: absent"},
        // onlyString exists, but not with an int: it must not be called.
        {"brakmoor.test", "Probe", "onlyString", "%d", "java.lang.NoSuchMethodError: static Lbrakmoor/test/Probe;.onlyString(I)V"},
    };
    for (const Case& c : cases) {
        jni_test::setStaticIntField(kProbe, "ticks", 0);
        LogRecorder log;
        const JavaBind bind(c.package, c.className, c.method, c.format);
        // The arguments have to fit the format, or the call would be refused for them and the
        // failed lookup would not be what is tested.
        if (std::string(c.format).empty()) bind.call();
        else bind.call(5);

        // Asked before the helper below, which itself makes JNI calls and must not do so with an
        // exception pending.
        EXPECT_FALSE(jni_test::env()->ExceptionCheck()) << c.method;
        EXPECT_EQ(jni_test::staticIntField(kProbe, "ticks"), 0) << c.method;
        EXPECT_TRUE(log.contains(c.exception)) << c.method;
        EXPECT_EQ(log.lines().back(), "JavaBind: find method [ " + bind.classPath() + " " + c.method + "(" +
                                          bind.signature('V') + ") ] not found");
        // A bool call that cannot be made answers false, the same as a Java method that returned
        // false.
        EXPECT_FALSE(bind.bool_call(5)) << c.method;
        EXPECT_FALSE(jni_test::env()->ExceptionCheck()) << c.method;
    }
}

TEST(JavaBind, AThrowingMethodLeavesNoExceptionPending) {
    LogRecorder log;
    JavaBind("brakmoor.test", "Probe", "fail", "").call();
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    // The exception decides here: a method that throws yields false to the caller.
    EXPECT_FALSE(JavaBind("brakmoor.test", "Probe", "failTrue", "").bool_call());
    EXPECT_FALSE(jni_test::env()->ExceptionCheck());
    EXPECT_TRUE(log.contains("JavaBind: brakmoor/test/Probe fail: Java exception java.lang.IllegalStateException: thrown on purpose"));
    EXPECT_TRUE(log.contains("JavaBind: brakmoor/test/Probe failTrue: Java exception java.lang.IllegalStateException"));
}

TEST(JavaBind, ArgumentsThatDoNotFitTheFormatAreNotPassed) {
    jni_test::setStaticIntField(kProbe, "ticks", 0);
    LogRecorder log;
    const JavaBind bind("brakmoor.test", "Probe", "onlyString", "%s");
    // A wrong type, too few and too many arguments in turn. The method itself exists, so only the
    // comparison with the format can hold these calls back.
    bind.call(5);
    bind.call();
    bind.call("a", "b");
    EXPECT_EQ(jni_test::staticIntField(kProbe, "ticks"), 0);
    EXPECT_TRUE(log.contains("called with arguments that do not fit '%s'"));
}

// The strings go over as UTF-16 (NewString), so characters beyond the BMP arrive as one
// character each, and U+0000 stays a character instead of ending the text.
TEST(JavaBind, NonAsciiTextArrivesAsTheSameCharacters) {
    struct Case {
        std::string text;
        int codePoints;
    };
    // The numbers count characters, not bytes or UTF-16 units: the castle row is 1 + 8 + 1 = 10,
    // though it takes 12 units. The row with U+0000 gives its length, since a std::string built
    // from the bare literal would end at that character.
    const Case cases[] = {
        {"plain", 5},
        {"Grüße, Ёжик", 11},
        {"\xF0\x9F\x8F\xB0 castle \xF0\x9D\x84\x9E", 10},  // U+1F3F0, U+1D11E
        {std::string("nul\0inside", 10), 10},
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(JavaBind("brakmoor.test", "Probe", "hasCodePoints", "%s %d").bool_call(c.text, c.codePoints)) << c.text;
        EXPECT_EQ(jni_test::staticStringField(kProbe, "last"), c.text);
    }
}

TEST(JavaBind, TenThousandCallsLeaveNoLocalReferenceBehind) {
    jni_test::setStaticIntField(kProbe, "ticks", 0);
    LogRecorder log;
    // Catches what the Java machine itself prints about local references, which does not pass
    // through the game's log.
    jni_test::StdoutCapture capture;
    const JavaBind tick("brakmoor.test", "Probe", "tickWith", "%s");
    const JavaBind yes("brakmoor.test", "Probe", "yes", "");
    const JavaBind absent("brakmoor.test", "Probe", "absent", "%s");
    for (int i = 0; i < 10000; ++i) {
        tick.call("one more");
        yes.bool_call();
        // Takes the failing path 100 times as well, since a failed lookup must release its
        // references too. It adds nothing to the tick count.
        if (i % 100 == 0) absent.call("never");
    }
    const std::string written = capture.finish();
    EXPECT_EQ(jni_test::staticIntField(kProbe, "ticks"), 10000);
    EXPECT_EQ(written.find("JNI local refs"), std::string::npos) << written;
    EXPECT_EQ(written.find("WARNING"), std::string::npos) << written;
}

}  // namespace

namespace {

// A thread of the game's own is attached for the call and detached when it ends; one left
// attached would keep the Java machine from shutting down at the end of this test.
TEST(JavaBind, AThreadOfItsOwnIsAttachedAndDetachedAgain) {
    jni_test::setStaticIntField(kProbe, "ticks", 0);
    for (int i = 0; i < 3; ++i) {
        std::thread caller([] { JavaBind("brakmoor.test", "Probe", "tick", "").call(); });
        // Joined before the next thread starts, so three separate rounds of attaching and
        // detaching run and the counter is never raised by two threads at once.
        caller.join();
    }
    EXPECT_EQ(jni_test::staticIntField(kProbe, "ticks"), 3);
}

}  // namespace
