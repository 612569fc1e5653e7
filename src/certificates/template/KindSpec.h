#pragma once
// What a certificate kind brings to the screen frame: its code, captions and size, its controls with their places
// (KindControls.h), how its screen behaves (KindFlows.h), its store with the field map onto the certificate table
// (FieldMap.h: the controls, the conversions, the codec) and its print cells. The frame reads these tables with
// one engine; a kind overrides the frame's hooks only where it departs (docs/certificate-frame.md).
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "CertificateStore.h"
#include "FieldMap.h"
#include "KindControls.h"
#include "KindFlows.h"
#include "PrintSpec.h"

namespace qel::cert {

class Diag_Form;

struct KindSpec;
// Makes the kind's store; the default is the buffered store over the kind's field map.
using StoreFactory = std::function<std::unique_ptr<CertificateStore>(const KindSpec&)>;

struct KindSpec {
    QString sw;                // "02"
    QString caption;           // the window's caption
    QString formTitle;         // the header's caption: the printed form's title
    int widthTwips = 15270, heightTwips = 11115;
    QString footerCaption;     // above the issue date
    Ref issueDate = Ref::date(3);
    QRect issueDateRect;       // twips, in the footer
    std::vector<ControlSpec> controls;
    std::vector<FocusStep> focus;
    std::vector<FieldMapEntry> fields;
    PrintSpec print;           // how it prints (PrintSpec.h)
    // -- the screen (KindControls.h). The issue date (Ref::none(): the kind has none, today serves) stands in the
    // footer at issueDateRect, or, that empty, is one of the kind's controls.
    HeaderSpec header;
    QRect footerRect{0, 8310, 9345, 2820};  // the footer panel; empty: none
    QString issueLabel = QStringLiteral("발 행 일 자");  // beside the issue date the footer holds
    std::vector<ClinicLine> clinic = standardClinic();
    std::vector<OptionGroupSpec> optionGroups;
    std::vector<CalendarPair> calendars;
    std::vector<std::pair<int, int>> exclusiveChecks;  // two ticks of which at most one is on
    BoardSpec board;
    int newSheetBox = 0;  // the masked box whose focus starts a new sheet
    bool numberAtNewSheet = false;  // a new sheet proposes the next number (a kind without a chart-number box)
    bool textsSelectOnFocus = false;  // a text box selects its whole text when it gets the focus
    bool fixedBorder = false;  // a fixed single border without minimise and maximise buttons (else only a fixed size)
    // The boxes and grid cells whose typing the kind's form limits; nothing else is limited.
    std::vector<TypingLimitSpec> typingLimits;

    // -- the flows (KindFlows.h)
    Ref afterChartEnter = Ref::cell(0, 1, 1);  // the focus after the chart-number Enter
    Ref chartDown = Ref::none();               // Down in the chart-number box (none: nothing)
    bool numberEnterLoads = true;              // Enter and Down in the number box look the number up
    bool numberDownLoads = true;               // false: Down in the number box only moves on
    Ref afterNumberEnter = Ref::mask(2);
    Ref firstField = Ref::cell(0, 1, 1);       // the focus after a reload and a list open
    ActivationSpec activation;
    ChartEnterSpec chartEnter;
    ChartDiseaseSpec chartDiseases;
    bool typedCodeInOwnMode = false;  // own codes (mode 2): a code found as typed shows as typed, upper-cased
    // A code found in the dictionary shows as Dis_Code_T gives it (the clinic's own code where its settings say so);
    // false: the dictionary's standard code itself, with the typed side marker
    bool foundCodeThroughDisCode = true;
    std::vector<PersonEntry> person = standardPersonMap();
    PhrasePick phrases;
    ListOpenSpec listOpen;
    TabsSpec tabs;
    KindMessages messages;
    AfterSave afterSave;
    PatientIndexSpec patientIndex;
    bool numbered = true;             // a certificate has a number (the year and a serial of the kind)
    DeleteRule deleteRule = DeleteRule::BothBoxes;  // what names the certificate a delete takes
    bool captionMarks = true;         // the caption tells "신규" or "수정" after a look-up
    bool printStoresNewSheet = true;  // printing a sheet never stored stores it first, under its own number
    bool printKeyStartsSheet = false; // F7 ends in the chart box, a new sheet (the print after a save leaves the sheet)
    // The certificate printer could not be made the default: told, and the print goes on on the default printer
    // (false: told, and nothing prints).
    bool printsOnDefaultPrinter = false;

    // -- the storage
    StoreFactory store;  // empty: the buffered store over `fields`
    std::vector<EarlierLayout> earlierLayouts;  // older records the buffered store reads by their own maps
    ListSpec list;       // the List tab of a store that takes a list description
};

}  // namespace qel::cert
