# Helpers, the tax case record, the log, tax items, allowances and the calculation pipeline.
list(APPEND TAXVIEW_SOURCES core/uSteuerHelpers.cpp core/uSteuerLog.cpp core/uSteuerfall.cpp core/uSteuerKonstanten.cpp core/uSteuerItems.cpp core/uSteuerBerechnung.cpp)
# Database access, the tax case table, tax-relevant bookings, tax data files and their encryption.
list(APPEND TAXVIEW_SOURCES core/CryptUtils.cpp core/SteuerDB.cpp core/SteuerXML.cpp)
