#pragma once
// The master-data window "Qel_Chart 98' 자료관리": nine tabs of master data (one page class each), opened for
// upkeep or as a picker (Pick_Kind 1 postal code, 2 union, 3 disease, 4 fee) that answers in Pick_Code/Pick_Name.
#include <QDialog>

#include <array>

#include "ClassificationBrowser.h"

class QProgressBar;
class QTabWidget;

namespace qel::pickers {

class DataPage;
class DisCollectionPage;
class DiseasePage;
class HolidayPage;
class JohapPage;
class MediCollectionPage;
class MediPage;
class OwnFeePage;
class PostPage;

class FrmData : public QDialog {
    Q_OBJECT
public:
    explicit FrmData(QWidget* parent = nullptr);

    QTabWidget* SSTab1() const { return tabs_; }
    PostPage* postPage() const;
    JohapPage* johapPage() const;
    DiseasePage* diseasePage() const;
    MediPage* mediPage() const;
    HolidayPage* holidayPage() const;
    DisCollectionPage* disCollectionPage() const;
    MediCollectionPage* mediCollectionPage() const;
    OwnFeePage* ownFeePage() const;
    BlockIndex& blockIndex() { return blocks_; }
    QProgressBar* ProgressBar1() const { return progress_; }

    // Tab indexes.
    enum Tab { PostTab, JohapTab, DiseaseTab, MediTab, HolidayTab, DisCollectionTab, MediCollectionTab, OwnFeeTab, CloseTab };

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    DataPage* makePage(int tab);
    void Form_Activate();
    void SSTab1_Click(int tab);
    void keyAction(int key);

    BlockIndex blocks_;  // the disease classification's blocks, for the disease and disease-collection pages
    QTabWidget* tabs_;
    QProgressBar* progress_;
    std::array<DataPage*, 8> pages_{};
    bool activated_ = false;
};

}  // namespace qel::pickers
