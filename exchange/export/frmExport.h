#pragma once
// The export wizard "Datenexport": a QIF file of one account, the booking archive, or the Sage KHK
// text file.
#include "shell/global/uPXForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace px::exchange {

class TExportWriteQIF;

// The booking archiving of the archive page (another part of the program); empty until it is there.
std::function<bool(QWidget* wizard, double vor, const QString& datei)>& ArchivExport();

class TFormExport : public shell::TPXForm {
    Q_OBJECT
public:
    explicit TFormExport(QWidget* parent = nullptr);
    ~TFormExport() override;

    void Init(int kind);
    bool ShowQIFPage();
    bool ExportiereSageKHK();
    void SetQifKonto(int kontoId);
    void SetSageKonto(int kontoId);
    int Seite() const;

    void btnWeiterClick();
    void btnZurueckClick();

    QStackedWidget* PageControl = nullptr;
    QRadioButton* RadioQIF = nullptr;
    QRadioButton* RadioArchiv = nullptr;
    QRadioButton* RadioSageKHK = nullptr;
    QLineEdit* editKontoName = nullptr;
    QDateEdit* editDatumAb = nullptr;
    QLineEdit* editQIFFile = nullptr;
    QRadioButton* RadioDatum = nullptr;
    QRadioButton* RadioHalbjahr = nullptr;
    QRadioButton* RadioJahr = nullptr;
    QRadioButton* AllRBtn = nullptr;
    QDateEdit* DTMStartdate = nullptr;
    QLineEdit* ElFileNameEditArchivDatei = nullptr;
    QCheckBox* dxCheckEditVerschluesseln = nullptr;
    QLabel* lblHinweis = nullptr;
    QLineEdit* EditKonto = nullptr;
    QLineEdit* EditFileName = nullptr;
    QPushButton* btnZurueck = nullptr;
    QPushButton* btnWeiter = nullptr;
    QPushButton* btnAbbruch = nullptr;

protected:
    void done(int r) override;

private:
    void KontoWaehlen(bool qif);
    std::unique_ptr<TExportWriteQIF> m_qif;
    int m_sageKonto = 0;
};

void ExecDatenexport(int kind);

} // namespace px::exchange
