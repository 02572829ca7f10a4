# The tax preview's window: styling and dialogs, the main form, the page framework and the pages.
set(TAXVIEW_UI_SOURCES ui/uSteuerStyle.cpp ui/uSteuerDialoge.cpp ui/uSteuerKern.cpp ui/FrmBase.cpp ui/taxviewerMain.cpp ui/uSteuerSeite.cpp)

find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
px_add_library(taxview_ui AUTOMOC
  SOURCES ${TAXVIEW_UI_SOURCES}
  LIBS taxview px_controls Qt6::Widgets)

px_add_test(taxview_ui_tests GUI AUTOMOC
  SOURCES ui/tests/test_dialoge.cpp ui/tests/test_kern.cpp ui/tests/test_rahmen.cpp ui/tests/test_seite.cpp
  LIBS taxview_ui px_testdb px_testsupport Qt6::Test)
target_compile_definitions(taxview_ui_tests PRIVATE PX_TAXCALC_LIB="$<TARGET_FILE:taxcalc>")
add_dependencies(taxview_ui_tests taxcalc)
