# The rule editor (state and window) and the rule list page.
list(APPEND BOOKINGS_SOURCES rules/uRegelEditor.cpp)
