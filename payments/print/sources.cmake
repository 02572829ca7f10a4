# Form printing: template choice, transfer and debit forms, cheques, the receipt pad.
find_package(Qt6 REQUIRED COMPONENTS PrintSupport)
list(APPEND PAYMENTS_SOURCES print/uFormularDruck.cpp print/uVorlagenAuswahl.cpp print/frmUeberAuswahl.cpp print/uDrucker.cpp
     print/uUeberweisungDruck.cpp print/uScheckDruck.cpp print/frmScheckDruck.cpp print/uQuittung.cpp print/frmQuittung.cpp)
file(GLOB PX_DRUCK_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_DRUCK_HILFE})
