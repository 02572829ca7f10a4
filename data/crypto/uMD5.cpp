#include "data/crypto/uMD5.h"

#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <cryptopp/md5.h>

namespace px {

struct tMD5::State {
    CryptoPP::Weak::MD5 hash;
};

tMD5::tMD5() : m_state(std::make_unique<State>())
{
    Init();
}

tMD5::~tMD5() = default;

void tMD5::Init()
{
    m_state->hash.Restart();
    m_digest.fill(0);
    m_changed = true;
}

void tMD5::Update(const void* data, std::size_t count)
{
    if (count == 0)
        return;
    m_state->hash.Update(static_cast<const CryptoPP::byte*>(data), count);
    m_changed = true;
}

tMD5::Digest tMD5::Final()
{
    if (m_changed) {
        // Finish a copy: the running state goes on.
        CryptoPP::Weak::MD5 copy(m_state->hash);
        copy.Final(m_digest.data());
        m_changed = false;
    }
    return m_digest;
}

tMD5::Digest MD5Buffer(const void* data, std::size_t count)
{
    tMD5 md5;
    md5.Update(data, count);
    return md5.Final();
}

} // namespace px
