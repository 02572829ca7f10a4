#pragma once
// The contacts of the user's contacts program, kept in vCard files: the correspondence of contact
// properties and address columns, and the connection that lists contacts and writes one per call.
#include "base/Globals.h"
#include "platform/contacts/VCard.h"

#include <QList>
#include <QString>
#include <array>
#include <memory>

namespace px::exchange {

constexpr int kKontaktFelder = 29;
// One contact in the order of ExportKontakt's texts.
using TKontakt = std::array<QString, kKontaktFelder>;

// Property name (as the contacts program names it) and address column of field i.
QString KontaktEigenschaft(int i);
QString KontaktSpalte(int i);
int KontaktFeld(const QString& eigenschaft); // -1 when unknown

platform::VCard KontaktZuVCard(const TKontakt& k);
TKontakt VCardZuKontakt(const platform::VCard& c);
// FN, or the name put together from N when a card has none.
QString KontaktVollerName(const platform::VCard& c);

// Where the contacts are kept (the options dialog sets it).
using px::KontakteQuelle;
using px::SetKontakteQuelle;
// The source is there to list (the import assistant's row is grey otherwise).
bool KontakteQuelleVorhanden();

class TOutlookimpexp {
public:
    TOutlookimpexp() = default;
    ~TOutlookimpexp();
    TOutlookimpexp(const TOutlookimpexp&) = delete;
    TOutlookimpexp& operator=(const TOutlookimpexp&) = delete;

    // Opens the contacts source (a file that is not there yet may be created by an export when its
    // folder exists); false after the message when there is none.
    bool Connect();
    void Disconnect();
    bool Connected() const { return m_verbunden; }
    // The contacts of the source, read on first use; false with the reason when it cannot be read.
    bool LiesKontakte(QString& fehler);
    int Count() const { return int(m_karten.size()); }
    // Card i from 1.
    const platform::VCard& Item(int i) const { return m_karten.at(i - 1); }
    // Writes one contact; "Export fehlgeschlagen!" and false when not connected or writing failed.
    bool ExportKontakt(const TKontakt& k);

private:
    bool m_verbunden = false;
    bool m_gelesen = false;
    std::unique_ptr<platform::ContactSource> m_quelle;
    QList<platform::VCard> m_karten;
};

// The address's 29 columns as a contact.
TKontakt KontaktAusAdresse(int adressId);
// Writes the addresses as contacts; true when all were written.
bool KontakteExportieren(const QList<int>& adressIds);

} // namespace px::exchange
