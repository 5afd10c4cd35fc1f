/*
 * Shows the running statistics as read-only fields and two charts, and keeps them current while
 * the window exists. refresh() does all the filling: it runs once on load and then from the change
 * callback of the statistics, which the destructor clears. Until a hand has been played, the
 * returns and shares show a dash.
 */
#include "ui/statistics_form.h"

#include <vector>

#include "core/number_text.h"
#include "ui/spanish_text.h"

namespace naipera::ui {

namespace {

// Captions end at 240 + 4200 = 4440, which leaves 120 before the values.
constexpr int kCaptionLeft = 240;
constexpr int kCaptionWidth = 4200;
constexpr int kValueLeft = 4560;
constexpr int kValueWidth = 2400;
constexpr int kRowHeight = 315;
// Stands in a return or share while no hand has been played, so that it does not read as zero.
constexpr const char* kNoFigure = "—";

platform::Rect captionAt(int top) { return {kCaptionLeft, top, kCaptionWidth, kRowHeight}; }
platform::Rect valueAt(int top) { return {kValueLeft, top, kValueWidth, kRowHeight}; }

}  // namespace

// The order must match the core's outcome indexes: refresh() pairs entry o with the shares at o,
// so a reordering there has to be repeated here.
const std::array<std::string, core::kOutcomeCount>& outcomeNames() {
  static const std::array<std::string, core::kOutcomeCount> kNames{
      "Nada", "Par sin premio", "Un Par", "Dos Pares", "Trio", "Escalera Sucia",
      "Color", "Full", "Poker", "Escalera Color", "Escalera Real"};
  return kNames;
}

StatisticsForm::StatisticsForm(platform::Application& app, core::GameStatistics& statistics,
                               MachineReturnSource machineReturn)
    : Form(app, "frmStats"),
      lblHands(*this, "lblHands", captionAt(240), "Manos jugadas:"),
      lblBet(*this, "lblBet", captionAt(600), "Créditos apostados:"),
      lblWon(*this, "lblWon", captionAt(960), "Créditos ganados:"),
      lblReturn(*this, "lblReturn", captionAt(1320), "Retorno hasta ahora:"),
      lblExpected(*this, "lblExpected", captionAt(1680), "Retorno exacto con tus apuestas:"),
      lblOutcomes(*this, "lblOutcomes", {kCaptionLeft, 2160, 8520, kRowHeight},
                  "Resultados: los que salieron y los que espera el mejor juego"),
      lblCredit(*this, "lblCredit", {kCaptionLeft, 7200, 8520, kRowHeight}, "Crédito mano a mano"),
      txtHands(*this, "txtHands", valueAt(240)),
      txtBet(*this, "txtBet", valueAt(600)),
      txtWon(*this, "txtWon", valueAt(960)),
      txtReturn(*this, "txtReturn", valueAt(1320)),
      txtExpected(*this, "txtExpected", valueAt(1680)),
      chtOutcomes(*this, "chtOutcomes", {kCaptionLeft, 2520, 8520, 4560}),
      chtCredit(*this, "chtCredit", {kCaptionLeft, 7560, 8520, 1680}),
      cmdClose(*this, "cmdClose", {7545, 9420, 1215, 495}, "Aceptar"),
      statistics_(statistics),
      machineReturn_(std::move(machineReturn)) {
  setCaption("Estadísticas");
  // The charts run from 240 to 240 + 8520 = 8760, which leaves the same 240 on the right; the
  // close button ends at 8760 too.
  setClientSize(9000, 10080);
  setBackColor(platform::kWindowBlue);
  // The default style (platform::FormStyle): a fixed border, a close box, in
  // the taskbar, centred.

  for (platform::Label* label : {&lblHands, &lblBet, &lblWon, &lblReturn, &lblExpected, &lblOutcomes, &lblCredit}) {
    label->setColors(std::nullopt, platform::kWindowBlue);
    label->setFont({.points = 9.75});
  }
  // The values are read-only fields: the keyboard reaches each one, and a
  // screen reader says it with the name of its figure.
  const std::pair<platform::TextField*, const char*> values[] = {
      {&txtHands, "Manos jugadas"}, {&txtBet, "Créditos apostados"}, {&txtWon, "Créditos ganados"},
      {&txtReturn, "Retorno hasta ahora"}, {&txtExpected, "Retorno exacto con tus apuestas"}};
  for (const auto& [field, name] : values) {
    field->setLocked(true);
    field->setBorder(false);
    field->setColors(std::nullopt, platform::kWindowBlue);
    field->setFont({.points = 9.75});
    field->setAccessibleName(name);
  }
  chtOutcomes.setAccessibleName("Resultados");
  chtOutcomes.setSeriesNames("salieron", "espera el mejor juego");
  chtCredit.setAccessibleName("Crédito mano a mano");
  chtCredit.setUnit("manos");
  cmdClose.setFont({.points = 9.75});

  // Enter and Escape close the window, as "Aceptar" does.
  setDefaultButton(&cmdClose);
  setCancelButton(&cmdClose);
  cmdClose.onClick = [this] { unload(); };
  // The fields are filled before the window is shown, so it opens with its figures; from then on
  // the callback keeps them current.
  onLoad = [this] {
    refresh();
    statistics_.onChange = [this] { refresh(); };
    show();
  };
}

// The callback holds this window's address and the statistics live on after it, so without the
// reset the next change would call into a destroyed window.
StatisticsForm::~StatisticsForm() { statistics_.onChange = nullptr; }

// Rebuilds the figures and chart data from the statistics instead of adding to what is shown, so
// an extra call does no harm.
void StatisticsForm::refresh() {
  const bool played = statistics_.handsPlayed() > 0;
  txtHands.setText(core::textFromNumber(statistics_.handsPlayed()));
  txtBet.setText(core::textFromNumber(statistics_.creditsBet()));
  txtWon.setText(core::textFromNumber(statistics_.creditsWon()));
  txtReturn.setText(played ? spanishDecimal(statistics_.returnSoFarPercent(), 2) + " %" : kNoFigure);

  // Starts as zeros, so the expected bars have no length until a hand has been played.
  std::array<double, core::kOutcomeCount> expected{};
  if (played) {
    // The source of the machine's figures is called only here, so a window opened before the first
    // hand does without it.
    const core::MachineReturn& machine = machineReturn_();
    txtExpected.setText(spanishDecimal(statistics_.expectedReturnPercent(machine), 3) + " %");
    expected = statistics_.expectedShares(machine);
  } else {
    txtExpected.setText(kNoFigure);
  }
  // The shares are read even with no hands played; only their text gives way to the dash.
  const auto observed = statistics_.observedShares();
  std::vector<platform::BarRow> rows;
  for (std::size_t o = 0; o < core::kOutcomeCount; ++o) {
    rows.push_back({outcomeNames()[o], observed[o], expected[o], played ? percentText(observed[o]) : kNoFigure,
                    played ? percentText(expected[o]) : kNoFigure});
  }
  chtOutcomes.setRows(std::move(rows));
  std::vector<double> credit;
  for (std::int64_t c : statistics_.creditLine()) credit.push_back(static_cast<double>(c));
  chtCredit.setPoints(std::move(credit));
}

}  // namespace naipera::ui
