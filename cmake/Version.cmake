# The project's one version, carried into the version resource of each program.

configure_file(${CMAKE_CURRENT_LIST_DIR}/VersionInfo.rc.in
               ${PROJECT_BINARY_DIR}/generated/VersionInfo.rc @ONLY)

# The program's resource script includes "VersionInfo.rc" after defining
# KIVO_FILE_DESCRIPTION and KIVO_ORIGINAL_FILENAME.
function(kivo_version_resource target rc_file)
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
  set_property(SOURCE ${rc_file} APPEND PROPERTY OBJECT_DEPENDS
               ${PROJECT_BINARY_DIR}/generated/VersionInfo.rc)
endfunction()
