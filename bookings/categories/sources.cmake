# Category picker, new category, category trees and the categories pages.
list(APPEND BOOKINGS_SOURCES)
