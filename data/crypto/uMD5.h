#pragma once
// MD5 (RFC 1321) with a final digest that leaves the running state usable.
#include <QByteArray>
#include <array>
#include <cstdint>
#include <memory>

namespace px {

class tMD5 {
public:
    using Digest = std::array<std::uint8_t, 16>;
    tMD5();
    ~tMD5();
    tMD5(const tMD5&) = delete;
    tMD5& operator=(const tMD5&) = delete;

    void Init();
    void Update(const void* data, std::size_t count);
    // May be called again, also after further Update calls.
    Digest Final();

private:
    struct State;
    std::unique_ptr<State> m_state;
    Digest m_digest{};
    bool m_changed = true;
};

tMD5::Digest MD5Buffer(const void* data, std::size_t count);

} // namespace px
