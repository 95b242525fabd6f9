# Cross build for 64-bit ARM on a Debian host: the cross compilers of crossbuild-essential-arm64, the arm64 libraries
# installed beside the native ones (multiarch, so no separate system root), and qemu to run what the build made
# (test discovery, ctest). `scripts/install-deps --arch arm64` installs all of them.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
# Libraries and packages' CMake files are looked up under lib/aarch64-linux-gnu, never in the host's folder.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# pkg-config reads the arm64 .pc files alone, else it would hand out the host's libraries.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# The Debian package's architecture.
set(CELLBREAK_DEBIAN_ARCH arm64)
