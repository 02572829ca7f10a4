#pragma once
// The data of the other home-banking program taken over through its import kit: payees, accounts,
// turnovers since a start date with the opening balance, transfer orders not yet sent (held back in
// the outbox) and scheduled transfers. Everything the kit delivers is read and its dates checked
// before anything is written; each account is one run, and a refused account is reported without
// stopping the others.
#include "exchange/common/uImportLauf.h"
#include "platform/banking4/Banking4Kit.h"

#include <QStringList>
#include <memory>

namespace px::exchange {

// The kit's folder: the installation's setting "Kitordner" below the program's key "\Banking4".
QString Banking4KitOrdner();
void SetBanking4KitOrdner(const QString& ordner);

// "DD.MM.YYYY" as a day number; 0 when the text is no such date.
double Banking4Datum(const QString& text);

class TImportWriteMB4 {
public:
    explicit TImportWriteMB4(int version);
    ~TImportWriteMB4();

    bool Bereit() const { return m_bereit; }
    const QStringList& Benutzer() const { return m_benutzer; }
    int Version() const { return m_version; }
    const platform::Banking4Kit& Kit() const { return m_kit; }

    // 0 log-on failed (logged off again), 1 must not run (the user was told), 2 ready.
    int Login(const QString& benutzer, const QString& kennwort, int kategorieModus, double startDatum);
    // The data transfer; false when nothing or not everything was taken over.
    bool Run();
    // The last run wrote and ended with its closing message (accounts left out or not).
    bool Gelaufen() const { return m_gelaufen; }
    // The last run's summary.
    QString Zusammenfassung() const { return m_zusammenfassung; }

private:
    struct TKontoDaten;
    bool Lesen(QList<TKontoDaten>& konten, QString& datumFehler);
    bool ImportiereKonto(TKontoDaten& k, QStringList& meldungen, bool& termine);

    int m_version;
    platform::Banking4Kit m_kit;
    bool m_bereit = false;
    bool m_angemeldet = false;
    int m_kategorieModus = 1;
    double m_startDatum = 0;
    bool m_baumGeloescht = false;
    int m_fortschrittBasis = 0; // the progress bar's position before the account under way
    // An account the entry refused to create stops the import of the ones after it.
    bool m_kontoAbgelehnt = false;
    bool m_gelaufen = false;
    QStringList m_benutzer;
    QList<platform::Banking4Konto> m_konten;
    QString m_zusammenfassung;
};

// The entries of the import assistant: the kit loaded and asked for its users (released and made
// anew on every call), the log-on, and the data transfer. The import object lives until the next
// InitImportMB4 or the end of the program.
QStringList InitImportMB4(int version);
int LoginImportMB4(const QString& benutzer, const QString& kennwort, int kategorieModus, double startDatum);
bool RunImportMB4();
TImportWriteMB4* ImportMB4();
void ReleaseImportMB4();

} // namespace px::exchange
