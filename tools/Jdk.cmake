# The JDK the JNI bridge is built and tested against: Debian's OpenJDK 17 through
# /usr/lib/jvm/default-java (package default-jdk-headless), which is the JDK Android's tool
# chain expects too. Other JDKs installed beside it are not looked at. Without it the JNI
# library and its tests are left out, with one line saying so; the game does not need them.
#
# Sets BRAKMOOR_JNI (ON when the JDK was found) and, then, the imported target JNI::JNI, the
# javac/jar programs and UseJava's add_jar.
set(BRAKMOOR_JDK_HOME /usr/lib/jvm/default-java CACHE PATH "JDK 17 the JNI bridge is built against")
set(BRAKMOOR_JNI OFF)

set(brakmoor_jdk_version "")
if(EXISTS "${BRAKMOOR_JDK_HOME}/release")
  file(STRINGS "${BRAKMOOR_JDK_HOME}/release" brakmoor_jdk_version REGEX "^JAVA_VERSION=\"17[.\"]")
endif()
if(NOT brakmoor_jdk_version)
  message(STATUS "JNI bridge and its tests skipped: no JDK 17 at ${BRAKMOOR_JDK_HOME} "
                 "(apt-get install default-jdk-headless, or set BRAKMOOR_JDK_HOME)")
  return()
endif()

set(JAVA_HOME ${BRAKMOOR_JDK_HOME})
set(Java_JAVA_EXECUTABLE ${BRAKMOOR_JDK_HOME}/bin/java CACHE FILEPATH "" FORCE)
set(Java_JAVAC_EXECUTABLE ${BRAKMOOR_JDK_HOME}/bin/javac CACHE FILEPATH "" FORCE)
set(Java_JAR_EXECUTABLE ${BRAKMOOR_JDK_HOME}/bin/jar CACHE FILEPATH "" FORCE)
find_package(Java 17 COMPONENTS Development)
find_package(JNI COMPONENTS JVM)
if(NOT Java_Development_FOUND OR NOT JNI_FOUND)
  message(STATUS "JNI bridge and its tests skipped: ${BRAKMOOR_JDK_HOME} lacks javac, jni.h or libjvm")
  return()
endif()
include(UseJava)
set(BRAKMOOR_JNI ON)
message(STATUS "JNI bridge built against ${BRAKMOOR_JDK_HOME}")
