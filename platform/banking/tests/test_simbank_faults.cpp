// Each injected fault of the simulated bank and the answer it produces.
#include "platform/banking/tests/SimBankFixture.h"

using namespace px;
using namespace px::platform;
using px::test::SimBankTest;
