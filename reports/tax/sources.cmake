# The income-surplus statement and the VAT pre-registration: figures, pages and print layouts.
list(APPEND REPORTS_SOURCES tax/uSteuerBerechnung.cpp tax/uSteuerDruck.cpp tax/frmSteuerSeiten.cpp)
file(GLOB PX_STEUER_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_STEUER_HILFE})
# The two statement trees for the category-tree dialog.
file(GLOB PX_STEUER_BAEUME CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/*.Tre)
px_install_data(${PX_STEUER_BAEUME})
