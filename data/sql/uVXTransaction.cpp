#include "data/sql/uVXTransaction.h"

#include "data/log/UJQDebugBase.h"

namespace px {

TVXTransaction::TVXTransaction(TVXDatabase* db, Art art)
    : m_db(db), m_depth(db->TransactionDepth()), m_beigetreten(art == Beitreten && m_depth > 0)
{
    if (!m_beigetreten)
        m_db->StartTransaction();
}

TVXTransaction::~TVXTransaction()
{
    if (!m_active)
        return;
    try {
        Rollback();
    } catch (const std::exception& e) {
        // A destructor must not throw; the failure goes to the log.
        DebugError(QStringLiteral("Rollback fehlgeschlagen: %1").arg(QString::fromUtf8(e.what())));
    }
}

void TVXTransaction::Commit()
{
    if (!m_active)
        return;
    if (m_beigetreten) {
        m_active = false;
        return;
    }
    if (m_db->TransactionDepth() != m_depth + 1)
        throw EVXError(QStringLiteral("EDatabaseError"), QStringLiteral("Innere Transaktion ist noch offen"));
    m_active = false;
    m_db->Commit();
}

void TVXTransaction::Rollback()
{
    if (!m_active)
        return;
    m_active = false;
    if (m_beigetreten) {
        m_db->MarkRollbackOnly();
        return;
    }
    // Inner scopes still open are ended with this one.
    while (m_db->TransactionDepth() > m_depth)
        m_db->Rollback();
}

} // namespace px
