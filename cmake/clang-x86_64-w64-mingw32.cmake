# Cross-compiles for 64-bit Windows with clang and lld, against mingw-w64's
# headers and libraries and the libstdc++ of its GCC; tests run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER clang)
set(CMAKE_C_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_COMPILER_TARGET x86_64-w64-mingw32)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)

# Debian's clang does not look for the mingw-w64 GCC, so its C++ library is named here.
execute_process(COMMAND x86_64-w64-mingw32-g++-posix -dumpversion
                OUTPUT_VARIABLE gcc_version OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(gcc_dir /usr/lib/gcc/x86_64-w64-mingw32/${gcc_version})
# -femulated-tls: that libstdc++ keeps its thread-local variables as GCC does.
string(JOIN " " CMAKE_CXX_FLAGS_INIT "-femulated-tls" "-isystem ${gcc_dir}/include/c++"
       "-isystem ${gcc_dir}/include/c++/x86_64-w64-mingw32" "-isystem ${gcc_dir}/include/c++/backward")
# lld, since GNU ld takes libgcc's emutls only with winpthread after it; lld
# finds winpthread, which the posix GCC's libstdc++ needs, wherever it is named.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -L${gcc_dir} -lpthread")
