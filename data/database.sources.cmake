# Table-object base, database opening and closing, start-up log, schema migration and schema.
list(APPEND DATA_SOURCES
    uBaseDZO.cpp
    uDzoDbUpdate.cpp
    uDzoDatabase.cpp
    uVXDzoIni.cpp
    uDzoSchema.cpp
    uDzoSchemaV1.cpp
    uLog.cpp)

# The migration steps come from their own list file, which sets PX_DBUPDATE_STEPS to ON and builds
# a definition of px::AddDbUpdateSteps. Without it the chain has no steps.
function(_px_dbupdate_steps_fallback)
  if(NOT PX_DBUPDATE_STEPS)
    target_sources(px_data PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/uDzoDbUpdateNoSteps.cpp)
  endif()
endfunction()
cmake_language(DEFER CALL _px_dbupdate_steps_fallback)

px_install_data(defaults/pennox.ini)
