#pragma once
// The document page of the quick-entry program: a picture, any other file or a scanned page (SANE),
// named, dated and typed, its bytes carried in the transfer file. A file is previewed, never run.
#include "quickentry/frmBSEPages.h"

#include <QImage>
#include <QMap>
#include <QVariant>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QCheckBox;

namespace px::documents {
class TFrameDokumentVorschau;
}

namespace px::quickentry {

// Largest document file taken (installation settings, value "DokumentMaxMB", default 20 MB).
qint64 DokumentMaxBytes();

class TFrameDokument : public TBsePage {
    Q_OBJECT
public:
    explicit TFrameDokument(QWidget* parent = nullptr);
    bool Save() override;
    bool Reset() override;
    bool LoadMasterData() override;
    bool StoreSettings() override;
    void FillSources();
    bool LoadDocumentTypes();
    // A file as the document; a file above the limit is refused with a message before reading.
    bool SetDocumentFile(const QString& datei);
    void cmbQuelleChange();
    void pbErfassenClick();
    // One page from the SANE device of the source entry; false when it failed or was cancelled.
    bool Scannen(const QString& geraet);
    void SetScan(const QImage& bild);
    // The chosen file; empty for none or a scan.
    QString DokumentDatei() const { return m_datei; }
    bool HatDokument() const { return m_vorhanden; }
    // Extra device options for every scan (the tests' test device).
    static QMap<QString, QVariant>& ScanExtras();

    QComboBox* cmbQuelle = nullptr;
    QPushButton* pbErfassen = nullptr;
    QCheckBox* cbVerknuepfung = nullptr;
    QLineEdit* dfDokumentName = nullptr;
    QDateEdit* dfDokumentDatum = nullptr;
    QComboBox* cmbDokumentArt = nullptr;
    QPlainTextEdit* dfFreitext = nullptr;
    documents::TFrameDokumentVorschau* FrameVorschau = nullptr;

private:
    QString m_datei;
    QImage m_scan;
    bool m_vorhanden = false;
    bool m_fuellen = false;
    int m_letzteQuelle = 0;
    QStringList m_geraete; // SANE names by source entry from index 3 on
};

} // namespace px::quickentry
