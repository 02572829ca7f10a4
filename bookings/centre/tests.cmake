find_package(Qt6 REQUIRED COMPONENTS Test)
# Tests of the booking centre, one block per part.
