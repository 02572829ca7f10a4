#pragma once
// The other income page: capital income with its expenses, and business, self-employment,
// agriculture and forestry, letting and other income with their total. The business line keeps its
// own amount in selbstarbeit and the self-employment line in gewerbe, as stored cases and the
// calculation do.
#include "taxview/ui/pages/uEinspaltenSeite.h"

namespace px::taxview {

class TEinkuenfteFrame : public TSteuerBlockSeite<TSteuerWeitereEinkuenfte, &TSteuerfall::weitereeinkuenfte> {
    Q_OBJECT
public:
    explicit TEinkuenfteFrame(QWidget* parent = nullptr);
    void LoadFrame() override;
    // The shown amounts of the five other kinds of income; capital income is not part of it.
    double Summe() const;

    QLineEdit* dxCurEdtEinkSteuerfrei = nullptr;
    QLineEdit* dxCurEdtEinkWerbung = nullptr;
    QLineEdit* dxCurEdtGewerbe = nullptr;
    QLineEdit* dxCurEdtEinkArbeit = nullptr;
    QLineEdit* dxCurEdtEinkForst = nullptr;
    QLineEdit* dxCurEdtEinkVermietung = nullptr;
    QLineEdit* dxCurEdtSonstiges = nullptr;
    QLineEdit* dxCurEdtSummeEinkuenfte = nullptr;
    TSeitenZeilen Zeilen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // Shows the total and takes it, rounded to whole euros, into the block copy.
    void SummeZeigen();
};

} // namespace px::taxview
