#pragma once
// The two tax-office pages: the income-surplus statement (TFormUeberschuss) and the VAT
// pre-registration (TFormUstVOranmeldung). Both find their fixed category tree, keep a period
// (the previous month when shown afresh), compute their figures and print through the preview.
#include "reports/tax/uSteuerBerechnung.h"
#include "shell/global/uPXForm.h"

#include <QHash>
#include <QPointer>
#include <memory>

class QGridLayout;
class QLabel;
class QLineEdit;
class QScrollArea;

namespace px::reports {

class TBandBericht;

class TFormSteuerSeite : public shell::TPXForm {
    Q_OBJECT
public:
    TFormSteuerSeite(const QString& name, QWidget* parent);
    ~TFormSteuerSeite() override;

    // Registers the page and shows the figures; without keepPeriod the period is the previous month.
    void ShowPage(bool keepPeriod);
    bool OnAnchor(const QString& anchor);
    void Drucken();
    virtual void Berechnen() = 0;

    int Baum() const { return m_baum; }
    int Modus() const { return m_modus; }
    double Von() const { return m_von; }
    double Bis() const { return m_bis; }
    void SetZeitraum(int modus, double von, double bis);
    QStringList Anker() const { return m_anker; }
    // The read-only amount field of a line or figure (by its name or Kennzahl); nullptr when none.
    QLineEdit* Feld(const QString& name) const { return m_felder.value(name); }
    // The layout last printed (kept for later prints).
    TBandBericht* Formular() const { return m_formular.get(); }

    QWidget* PanelForm = nullptr;
    QLabel* LabelZeitraum = nullptr;
    QScrollArea* ScrollBox = nullptr;

protected:
    struct TTexte {
        QString titel, druckLink, hinweis, frageAlt, altGefunden;
    };
    virtual TTexte Texte() const = 0;
    virtual int SucheBaum() = 0;
    virtual bool HatAltenBaum() = 0;
    virtual void FixAltenBaum() = 0;
    virtual std::unique_ptr<TBandBericht> Formularbau() = 0;
    virtual void Generate() = 0;
    virtual void Registrieren() = 0;

    QLineEdit* NeuesFeld(const QString& name);
    void SetzeFeld(const QString& name, qint64 cent);
    QString ZeitraumText() const;
    void BaumHinweis();

    QWidget* m_inhalt = nullptr;
    QGridLayout* m_gitter = nullptr;

private:
    void Arbeitsbereich();
    int m_baum = 0;
    int m_modus = 4;
    double m_von = 0, m_bis = 0;
    QHash<QString, QLineEdit*> m_felder;
    QStringList m_anker;
    std::unique_ptr<TBandBericht> m_formular;
};

class TFormUeberschuss : public TFormSteuerSeite {
    Q_OBJECT
public:
    explicit TFormUeberschuss(QWidget* parent = nullptr);
    ~TFormUeberschuss() override;
    void Berechnen() override;
    const TUeberschuss& Ergebnis() const { return m_ergebnis; }
    QLabel *LabelEinnahmen = nullptr, *LabelAusgaben = nullptr, *LabelErgebnisText = nullptr, *LabelErgebnis = nullptr;

protected:
    TTexte Texte() const override;
    int SucheBaum() override;
    bool HatAltenBaum() override;
    void FixAltenBaum() override;
    std::unique_ptr<TBandBericht> Formularbau() override;
    void Generate() override;
    void Registrieren() override;

private:
    TUeberschuss m_ergebnis;
};

class TFormUstVOranmeldung : public TFormSteuerSeite {
    Q_OBJECT
public:
    explicit TFormUstVOranmeldung(QWidget* parent = nullptr);
    ~TFormUstVOranmeldung() override;
    void Berechnen() override;
    const TUstVoranmeldung& Ergebnis() const { return m_ergebnis; }

protected:
    TTexte Texte() const override;
    int SucheBaum() override;
    bool HatAltenBaum() override;
    void FixAltenBaum() override;
    std::unique_ptr<TBandBericht> Formularbau() override;
    void Generate() override;
    void Registrieren() override;

private:
    TUstVoranmeldung m_ergebnis;
};

TFormUeberschuss* FormUeberschuss();
TFormUstVOranmeldung* FormUstVOranmeldung();

namespace frmUeberschuss {
QWidget* generateForm();
void destroyForm();
void showForm();
} // namespace frmUeberschuss

namespace frmUSTVoranmeldung {
QWidget* generateForm();
void destroyForm();
void showForm();
} // namespace frmUSTVoranmeldung

// The evaluation selection opens these pages for report types 14 and 15.
void InstallTax();
bool TaxInstalliert();

} // namespace px::reports
