# The phones' processor: 64-bit ARM, built with Debian's cross compiler against the ARM
# libraries installed beside the host's (multiarch, scripts/bootstrap), and run under
# user-mode emulation wherever the build or the tests start a program it made.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
# The ARM libraries live in the host's own folders, under their architecture's name; the
# programs the build runs itself (javac) are the host's.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config CACHE FILEPATH "pkg-config of the ARM libraries")

# The ARM C library is installed for the architecture too, so the emulator finds the loader
# and the libraries where an ARM machine would have them.
find_program(SIMMER_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${SIMMER_QEMU_AARCH64})

# jni.h is the same on every Linux processor: the host JDK's headers serve. The JVM the
# bridge's test starts is the ARM one (openjdk-17-jre-headless:arm64).
set(JAVA_JVM_LIBRARY /usr/lib/jvm/java-17-openjdk-arm64/lib/server/libjvm.so CACHE FILEPATH "The ARM JVM")
