#pragma once
// "Ihre Zahlungen": the regular payments found in the bookings as a tree of series heads and their
// bookings; a double click on a head takes it.
#include "payments/lookup/uLookupZahlungen.h"

#include <QDialog>

class QStandardItemModel;
class QTreeView;

namespace px::payments {

class TFormLookupZahlungen : public QDialog {
    Q_OBJECT
public:
    // The search runs here, once per opening.
    explicit TFormLookupZahlungen(QWidget* parent = nullptr);
    ~TFormLookupZahlungen() override;

    const QList<TZahlungZeile>& Zeilen() const { return m_zeilen; }
    // The row of the current tree entry, nullptr when none.
    const TZahlungZeile* Aktuell() const;
    QString Empfaenger() const;
    int EmpfaengerID() const;
    double Betrag() const;
    int KontoID() const;

    QTreeView* Baum = nullptr;
    QStandardItemModel* Modell() const { return m_modell; }
    bool KontoSpalteSichtbar() const;
    // A double click on a row: OK for a head row only.
    void BaumDoppelklick(const QModelIndex& index);

private:
    void fuellen();
    QList<TZahlungZeile> m_zeilen;
    QStandardItemModel* m_modell = nullptr;
};

} // namespace px::payments
