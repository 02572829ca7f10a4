#pragma once
// The contacts listed for selection and the addresses made of the selected ones, without widgets:
// the list of the contacts page of the import assistant and of the address book's import.
#include "exchange/contacts/uOutlookimpexp.h"

#include <QAbstractTableModel>
#include <memory>

namespace px::exchange {

struct TKontaktZeile {
    int ID = 0; // position in the source, from 1
    bool Fehler = false;
    bool Vorhanden = false;
    bool Auswahl = false;
    QString Name;
};

namespace KontaktListe {
constexpr int Gelistet = 0, FehlerBeimListen = 253, Leer = 254, KeineVerbindung = 255;
}

// Columns: the check column "Auswahl" and "Name" (sorted ascending); existing and unreadable
// contacts in grey. Names are shown as plain text.
class TKontaktListe : public QAbstractTableModel {
public:
    explicit TKontaktListe(QObject* parent = nullptr);
    ~TKontaktListe() override;

    int LoadContacts();
    int CountSelected() const;
    int CountSelectedExisting() const;
    // Creates an address of every selected contact, all in one transaction; false after the message
    // when one failed (then none is created).
    bool ImportSelected(bool firmenanschrift);
    // Number of addresses the last import created.
    int Importiert() const { return m_importiert; }
    const QList<TKontaktZeile>& Zeilen() const { return m_zeilen; }
    void Toggle(int row);
    void SetAuswahl(int row, bool an);
    QString Fehlertext() const { return m_fehler; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    std::unique_ptr<TOutlookimpexp> m_impexp;
    QList<TKontaktZeile> m_zeilen;
    QString m_fehler;
    int m_importiert = 0;
};

// The assistant's contacts row: a contacts source is there.
bool KontakteVerfuegbar();

} // namespace px::exchange
