#pragma once
// The light banking object: one per client creation, with its request, answer and contact wrapper;
// its one method takes a key=value request and gives the key=value answer.
#include "data/dzo/uKeyValue.h"
#include "services/netbanklite/NblKontakte.h"

#include <QString>
#include <memory>

namespace px::services::nbl {

class TCoNbLite {
public:
    // Throws EBACException(-1019) without a contact store.
    TCoNbLite();
    // The answer text; an exception escaping a function passes to the caller (the C interface and
    // the D-Bus host turn it into their error forms).
    QString Funktion(const QString& kvbIn);

private:
    void AnswerUndefined();
    void HbciKontenForBlz();
    void Internet();

    tKeyValueBearbeitung m_anfrage, m_antwort;
    std::unique_ptr<TBACInterface> m_bac;
};

// The answer of a call that failed with an exception: RC -1 and the text of -1.
QString FehlerAntwort();

} // namespace px::services::nbl
