// The exports of the light banking library. Each one catches everything: no exception crosses the
// border.
#include "services/netbanklite/netbanklite.h"
#include "services/netbanklite/NblFunktionen.h"

#include "platform/CodePage.h"
#include "services/common/ServiceApplication.h"

#include <cstdlib>
#include <cstring>

#define PX_NBL_EXPORT extern "C" __attribute__((visibility("default")))

struct nbl_object {
    px::services::nbl::TCoNbLite co;
};

namespace {

char* Kopie(const QString& text)
{
    const QByteArray b = px::platform::encode(text, px::platform::CodePage::Windows1252);
    char* p = static_cast<char*>(std::malloc(size_t(b.size()) + 1));
    if (p)
        std::memcpy(p, b.constData(), size_t(b.size()) + 1);
    return p;
}

} // namespace

PX_NBL_EXPORT nbl_object* nbl_create(int* rc)
{
    try {
        // The network state is asked through the application, which a C caller does not have.
        px::services::EnsureApplication();
        nbl_object* o = new nbl_object;
        if (rc)
            *rc = 0;
        return o;
    } catch (const px::services::nbl::EBACException& e) {
        if (rc)
            *rc = e.Code();
    } catch (...) {
        if (rc)
            *rc = -1;
    }
    return nullptr;
}

PX_NBL_EXPORT int nbl_funktion(nbl_object* object, const char* kvb_in, char** kvb_out)
{
    if (!kvb_out)
        return -1;
    *kvb_out = nullptr;
    if (!object || !kvb_in) {
        *kvb_out = Kopie(px::services::nbl::FehlerAntwort());
        return -1;
    }
    try {
        const QString in = px::platform::decode(QByteArray(kvb_in), px::platform::CodePage::Windows1252);
        *kvb_out = Kopie(object->co.Funktion(in));
        return *kvb_out ? 0 : -1;
    } catch (...) {
        *kvb_out = Kopie(px::services::nbl::FehlerAntwort());
        return -1;
    }
}

PX_NBL_EXPORT void nbl_free(char* text) { std::free(text); }

PX_NBL_EXPORT void nbl_destroy(nbl_object* object) { delete object; }
