px_add_test(entities_settings_tests
  SOURCES settings/tests/test_usersettings.cpp settings/tests/test_siegelschluessel.cpp
  LIBS px_entities px_testsupport)

# A keyring on a private session bus for the seal key's tests.
find_package(Qt6 REQUIRED COMPONENTS DBus)
add_executable(px_secret_standin settings/tests/secret_standin.cpp)
target_link_libraries(px_secret_standin PRIVATE Qt6::DBus)
target_compile_definitions(entities_settings_tests PRIVATE PX_SECRET_STANDIN="$<TARGET_FILE:px_secret_standin>")
add_dependencies(entities_settings_tests px_secret_standin)
