# Compiler differences in one place: warnings as errors, static runtime, Win32 defines.

function(kivo_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  if(MSVC)
    # /utf-8: sources and resource texts are UTF-8.
    target_compile_options(${target} PRIVATE /W4 /WX /utf-8 /permissive-)
  else()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  endif()
  if(WIN32)
    # The programs call the ANSI entry points by name; NOMINMAX keeps std::min usable.
    target_compile_definitions(${target} PUBLIC NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601)
  endif()
endfunction()

if(MINGW)
  # Each .exe runs alone: no libstdc++, libgcc or winpthread DLL beside it.
  add_link_options(-static)
endif()

if(KIVO_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
endif()
