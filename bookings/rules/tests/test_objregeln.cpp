#include "bookings/rules/uObjRegeln.h"
#include <gtest/gtest.h>
TEST(Placeholder, Builds) { SUCCEED(); }
