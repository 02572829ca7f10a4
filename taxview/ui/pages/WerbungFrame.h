#pragma once
// The income-related expenses page: each person's account fees, work equipment, associations,
// applications, double housekeeping, travelling work and accidents, less the employer's refunds. Six
// lines add the items of their category; the page shows each person's total and writes it into the
// record as soon as it opens.
#include "taxview/ui/uSteuerSeite.h"

#include <QList>

class QLineEdit;
class QPushButton;

namespace px::taxview {

class TWerbungFrame : public TSteuerBlockSeite<TSteuerWerbungskosten, &TSteuerfall::werbungskosten> {
    Q_OBJECT
public:
    explicit TWerbungFrame(QWidget* parent = nullptr);

    void LoadFrame() override;
    // The total of a person (1, 2): the shown lines less the shown refunds, never below 0.
    double Summe(int person) const;
    // Recomputes both totals into the page copy and the total fields.
    void Summen();

    // By field Tag (0 account fees .. 7 refunds), taxpayer and spouse.
    QList<QLineEdit*> FelderMann, FelderFrau;
    QList<QPushButton*> Knoepfe; // 301 .. 306
    QLineEdit* dxCurEdtSummeMann = nullptr;
    QLineEdit* dxCurEdtSummeFrau = nullptr;

protected:
    void Fuellen() override;
    // Only what the page edits counts: the computed travel costs, write-offs and totals do not.
    bool BlockGleich() const override;
    void BlockSchreiben() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace px::taxview
