# The resources of each program: its own script with the manifest, and the one
# version resource that carries the project's version.

configure_file(${CMAKE_CURRENT_LIST_DIR}/VersionInfo.rc.in
               ${PROJECT_BINARY_DIR}/generated/VersionInfo.rc @ONLY)

# kivo_program_resources(TARGET RC_FILE FILE...): the program's resource script,
# which includes "VersionInfo.rc" after defining KIVO_FILE_DESCRIPTION and
# KIVO_ORIGINAL_FILENAME, is rebuilt when any of the files it reads changes.
function(kivo_program_resources target rc_file)
  target_sources(${target} PRIVATE ${rc_file})
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_source_files_properties(${rc_file} PROPERTIES OBJECT_DEPENDS
    "${ARGN};${PROJECT_BINARY_DIR}/generated/VersionInfo.rc")
  # The script carries the manifest; the linker must not add one of its own.
  if(MSVC)
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  endif()
endfunction()
