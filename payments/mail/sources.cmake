# E-mail payment templates: the ".xpf" file, its import and the entry frame of the order dialog.
list(APPEND PAYMENTS_SOURCES mail/uPaymentRequest.cpp mail/frmPay.cpp)
file(GLOB PX_MAIL_HILFE CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/data/hilfe/*.htm)
px_install_data(${PX_MAIL_HILFE})
