# The tax preview's window: styling and dialogs, the main form, the page framework and the pages.
set(TAXVIEW_UI_SOURCES ui/uSteuerStyle.cpp ui/uSteuerDialoge.cpp ui/uSteuerKern.cpp ui/FrmBase.cpp ui/taxviewerMain.cpp ui/uSteuerSeite.cpp)

find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
px_add_library(taxview_ui AUTOMOC
  SOURCES ${TAXVIEW_UI_SOURCES}
  LIBS taxview px_controls Qt6::Widgets)

px_add_test(taxview_ui_tests GUI AUTOMOC
  SOURCES ui/tests/test_dialoge.cpp ui/tests/test_kern.cpp ui/tests/test_rahmen.cpp ui/tests/test_seite.cpp
  LIBS taxview_ui px_testdb px_testsupport Qt6::Test)
target_compile_definitions(taxview_ui_tests PRIVATE PX_TAXCALC_LIB="$<TARGET_FILE:taxcalc>" PX_TAXVIEW_LIB="$<TARGET_FILE:taxview_module>"
  PX_FILE_VERSION="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.0.0")
add_dependencies(taxview_ui_tests taxcalc taxview_module)

# The shared library "taxview" (output taxview.so beside taxcalc.so): only the six exports are
# visible, and its own static copies of the lower layers never bind to the host's. It stays mapped
# when its host unloads it: Qt's caches of the host (fonts, style) keep texts that live in its image.
add_library(taxview_module SHARED export/SteuerExports.cpp)
target_link_libraries(taxview_module PRIVATE taxview_ui)
set_target_properties(taxview_module PROPERTIES
  OUTPUT_NAME taxview
  PREFIX ""
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)
target_link_options(taxview_module PRIVATE "LINKER:--exclude-libs,ALL" "LINKER:--no-undefined" "LINKER:-z,nodelete")
px_file_version(taxview_module)

# The command-line start of the preview; it loads the library by file name.
add_executable(taxview-run export/taxview_run.cpp)
target_link_libraries(taxview-run PRIVATE Qt6::Widgets)
target_include_directories(taxview-run PRIVATE $<TARGET_PROPERTY:taxview_ui,INTERFACE_INCLUDE_DIRECTORIES>)
add_dependencies(taxview-run taxview_module)
install(TARGETS taxview-run RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The exports as a host sees them (the library loaded by file name), and with the window run
# replaced (the exports' source built into the test).
px_add_test(taxview_export_tests GUI
  SOURCES export/tests/test_exports.cpp export/SteuerExports.cpp
  LIBS taxview_ui px_testdb px_testsupport Qt6::Test)
target_compile_definitions(taxview_export_tests PRIVATE PX_TAXVIEW_LIB="$<TARGET_FILE:taxview_module>"
  PX_TAXCALC_LIB="$<TARGET_FILE:taxcalc>" PX_TAXVIEW_RUN="$<TARGET_FILE:taxview-run>")
add_dependencies(taxview_export_tests taxview_module taxcalc taxview-run)
# The tariff written down from the law, shared with the income-tax library's tests as their yardstick.
target_include_directories(taxview_export_tests PRIVATE $<TARGET_PROPERTY:px_taxcalc,INTERFACE_INCLUDE_DIRECTORIES>)

# Help pages of the window and its dialogs (F1).
file(GLOB PX_STEUER_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/hilfe_*.htm)
px_install_data(${PX_STEUER_HILFE})
# The exports loaded into a process without a widget application.
px_add_test(taxview_export_core_tests
  SOURCES export/tests/test_ohne_fenster.cpp
  LIBS px_testdb px_testsupport)
target_include_directories(taxview_export_core_tests PRIVATE $<TARGET_PROPERTY:taxview_ui,INTERFACE_INCLUDE_DIRECTORIES>)
target_compile_definitions(taxview_export_core_tests PRIVATE PX_TAXVIEW_LIB="$<TARGET_FILE:taxview_module>")
add_dependencies(taxview_export_core_tests taxview_module taxcalc)

# Field help texts, the item list and item dialogs, and the employee income, commuting and
# income-related expenses pages.
target_sources(taxview_ui PRIVATE ui/pages/uFeldHilfe.cpp ui/pages/uSteuerDetails.cpp ui/pages/uSeitenArbeit.cpp
  ui/pages/WerbungFrame.cpp ui/pages/EinnahmenFrame.cpp ui/pages/FahrtenFrame.cpp)
px_add_test(taxview_seiten_arbeit_tests GUI AUTOMOC
  SOURCES ui/pages/tests/test_feldhilfe.cpp ui/pages/tests/test_details.cpp ui/pages/tests/test_seiten.cpp
  LIBS taxview_ui px_testdb px_testsupport Qt6::Test)
# The item list of one category with 2,000 items: filled and sorted, beside plain loops.
px_add_benchmark(taxview_bench_itemliste
  SOURCES bench/bench_itemliste.cpp
  LIBS taxview_ui Qt6::Widgets)

# Pages: result and overview, basic data, other income, special expenses and insurance, further deductions.
target_sources(taxview_ui PRIVATE ui/pages/ErgebnisFrame.cpp ui/pages/GrunddatenFrame.cpp ui/pages/uEinspaltenSeite.cpp
  ui/pages/SonderausgabenFrame.cpp ui/pages/AbzuegeFrame.cpp ui/pages/EinkuenfteFrame.cpp)
px_add_test(taxview_grundseiten_tests GUI AUTOMOC
  SOURCES ui/pages/tests/test_ergebnis.cpp ui/pages/tests/test_grunddaten.cpp
  ui/pages/tests/test_einspaltenseiten.cpp
  LIBS taxview_ui px_testdb px_testsupport Qt6::Test)
target_compile_definitions(taxview_grundseiten_tests PRIVATE PX_TAXCALC_LIB="$<TARGET_FILE:taxcalc>"
  PX_SCREENS_DIR="${CMAKE_BINARY_DIR}/screens")
add_dependencies(taxview_grundseiten_tests taxcalc)
# The tax preview from the main program: the silent calculation, the window's first screen and a page
# switch on a large file, each beside its floor.
px_add_benchmark(taxview_bench_fenster
  SOURCES bench/bench_fenster.cpp
  LIBS taxview px_testsupport Qt6::Widgets)
if(TARGET taxview_bench_fenster)
  target_include_directories(taxview_bench_fenster PRIVATE $<TARGET_PROPERTY:taxview_ui,INTERFACE_INCLUDE_DIRECTORIES>)
  target_compile_definitions(taxview_bench_fenster PRIVATE PX_TAXVIEW_LIB="$<TARGET_FILE:taxview_module>")
  add_dependencies(taxview_bench_fenster taxview_module taxcalc)
endif()
