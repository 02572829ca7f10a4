#include "platform/BioMaus.h"

namespace px::platform::biomaus {

namespace {
std::shared_ptr<Device>& current()
{
    static std::shared_ptr<Device> d;
    return d;
}
} // namespace

std::shared_ptr<Device> device() { return current(); }

std::shared_ptr<Device> setDevice(std::shared_ptr<Device> d)
{
    std::swap(current(), d);
    return d;
}

} // namespace px::platform::biomaus
