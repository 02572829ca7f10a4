#pragma once
// The commuting and business trips page: for each person the distance allowance (distance, days by car
// and by other means, actual public-transport costs with the items of "Fahrten zur Arbeit"), the
// business trips and the days of absence for the meal allowance.
#include "taxview/ui/uSteuerSeite.h"

#include <QDoubleSpinBox>
#include <QList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace px::taxview {

// A whole-number field with its unit ("12 km"); a typed fraction is kept until it is stored, which
// takes the integer part.
class TGanzzahlFeld : public QDoubleSpinBox {
    Q_OBJECT
public:
    // laenge: the digits that may be typed.
    TGanzzahlFeld(const QString& einheit, int maximum, int laenge, QWidget* parent);
    int Ganzzahl() const { return int(value()); }

protected:
    QString textFromValue(double v) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;

private:
    int m_laenge;
};

class TFahrtenFrame : public TSteuerBlockSeite<TSteuerWerbungskosten, &TSteuerfall::werbungskosten> {
    Q_OBJECT
public:
    explicit TFahrtenFrame(QWidget* parent = nullptr);
    void LoadFrame() override;

    TGanzzahlFeld *dxCurEdtEntfernungMann = nullptr, *dxCurEdtEntfernungFrau = nullptr;
    TGanzzahlFeld *dxCurEdtPKWTageMann = nullptr, *dxCurEdtPKWTageFrau = nullptr;
    TGanzzahlFeld *dxCurEdtAndereTageMann = nullptr, *dxCurEdtAndereTageFrau = nullptr;
    QLineEdit *dxCurEdtFahrtenAufwendMann = nullptr, *dxCurEdtFahrtenAufwendFrau = nullptr;
    QPushButton* SCButton307 = nullptr;
    QComboBox *SCCmbBFahrzeugMann = nullptr, *SCCmbBFahrzeugFrau = nullptr;
    TGanzzahlFeld *dxCurEdtDienstKmMann = nullptr, *dxCurEdtDienstKmFrau = nullptr;
    TGanzzahlFeld *dxCurEdtDienst24hMann = nullptr, *dxCurEdtDienst24hFrau = nullptr;
    TGanzzahlFeld *dxCurEdtDienst14hMann = nullptr, *dxCurEdtDienst14hFrau = nullptr;
    TGanzzahlFeld *dxCurEdtDienst8hMann = nullptr, *dxCurEdtDienst8hFrau = nullptr;

protected:
    void Fuellen() override;
    // Only the commuting and trip fields belong to this page.
    bool BlockGleich() const override;
    void BlockSchreiben() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Lesen();
    QList<QWidget*> m_frau;
    QList<TGanzzahlFeld*> m_zahlen;
};

} // namespace px::taxview
