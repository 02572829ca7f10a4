#pragma once
// The transaction protocol of a send run's jobs: per ordering account a head, one block per job,
// a warning where the bank does not list the transaction, and the euro sums per account. Built
// into a rich-text document; its plain text is what the PDF holds, RTF what "Speichern" writes.
#include "payments/send/uAusgangskorbSenden.h"

#include <QString>
#include <memory>

class QTextDocument;

namespace px::payments {

// Tabs after a label so that values line up at 24 characters: ceil((24 - length) / 8).
int TabsNachLabel(const QString& label);
// "wöchentlich", "alle 2 Monate" ...; "n/a" for an unknown rhythm.
QString TurnusText(const QString& zeiteinheit, int turnus);

class TSendeVorschau {
public:
    // The head: title, creation time and the database file without its extension.
    TSendeVorschau(double jetzt, const QString& datenbankDatei);
    ~TSendeVorschau();

    void Baue(const QList<TSendeAuftrag>& jobs);
    QTextDocument* Dokument() const { return m_doc.get(); }
    QString Text() const;
    // The document as RTF (bold, italic, underline kept).
    QString Rtf() const;

private:
    enum Stil { Normal = 0, Fett = 1, Kursiv = 2, Unterstrichen = 4 };
    void Zeile(const QString& text, int stil = Normal);
    void Titel(const QString& label, const QString& text, int stil);
    void Wert(const QString& label, const QString& wert, int stil = Kursiv);
    void Summen(int konto);
    void Auftrag(const TSendeAuftrag& s);
    void Zahlungswerte(const online::TAuftrag& a, const QString& empfLabel, const QString& blzLabel, const QString& ktoLabel);
    void Warnung(int konto, const QStringList& codes, const QString& text = QString());

    std::unique_ptr<QTextDocument> m_doc;
    bool m_leer = true;
    int m_konto = -1;
    double m_soll = 0, m_haben = 0;
};

} // namespace px::payments
