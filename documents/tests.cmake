find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of document management, one block per part.
# The list's filter, statement, deletes and unlinking on the shared test database; the frame.
px_add_test(documents_liste_tests GUI
  SOURCES tests/test_dokumentliste.cpp
  LIBS px_documents px_testdb Qt6::Test)
# The folder tree: proposals, refusals, moves, ticking and frames kept in step.
px_add_test(documents_ordner_tests GUI
  SOURCES tests/test_ordner.cpp
  LIBS px_documents px_testdb Qt6::Test)
# Search-word values of a document and the type editor.
px_add_test(documents_typen_tests GUI
  SOURCES tests/test_typen.cpp
  LIBS px_documents px_testdb Qt6::Test)
# Document links: display texts, kinds 6 to 8 kept, linking existing documents without doubles.
px_add_test(documents_zuordnung_tests GUI
  SOURCES tests/test_zuordnung.cpp
  LIBS px_documents px_testdb Qt6::Test)
# The document search on the shared test database.
px_add_test(documents_suche_tests GUI
  SOURCES tests/test_suche.cpp
  LIBS px_documents px_testdb Qt6::Test)
# The preview: kinds of files, zoom limits, one load per pause, damaged and missing files.
px_add_test(documents_vorschau_tests GUI
  SOURCES tests/test_vorschau.cpp
  LIBS px_documents px_testsupport Qt6::Test)
