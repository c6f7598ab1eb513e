#include "desktop/internal/app.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <type_traits>

#include "base/text.h"
#include "desktop/internal/ask_action.h"
#include "desktop/internal/search_box.h"
#include "desktop/internal/theme.h"
#include "desktop/internal/ui_fonts.h"
#include "geometry/geometry_model.h"
#include "reader/search.h"

namespace ov {
namespace {

std::string title_from_key(std::string_view key) {
  std::string t(key);
  for (char& c : t)
    if (c == '_') c = ' ';
  return t;
}

}  // namespace

FormValues form_values(const InputForm& form) {
  FormValues v;
  v.fields.reserve(form.rows.size());
  for (const InputRow& row : form.rows) v.fields.emplace_back(row.value, row.unit);
  v.target = form.target;
  return v;
}

bool result_out_of_date(const CapabilityPage& page) {
  return page.result.has_value() && form_values(page.form) != page.result_values;
}

namespace {

// The input of a question that fills the row named `name`: the first of that name.
const AskReadInput* input_for_row(const std::vector<AskReadInput>& inputs, std::string_view name) {
  const auto it = std::ranges::find(inputs, name, &AskReadInput::name);
  return it == inputs.end() ? nullptr : &*it;
}

}  // namespace

std::vector<std::string> changed_since_read(const InputForm& form, const std::vector<AskReadInput>& read) {
  std::vector<std::string> changed;
  for (const AskReadInput& in : read) {
    // A value not taken is not on the card's line of values read: what is typed in its place
    // changes nothing the card quotes.
    if (!in.refused.empty() || input_for_row(read, in.name) != &in || (form.target && in.name == *form.target))
      continue;
    const auto row = std::ranges::find(form.rows, in.name, &InputRow::symbol);
    if (row == form.rows.end()) continue;
    if (row->value != in.value || (row->has_unit_box() && row->unit != in.unit)) changed.push_back(in.name);
  }
  return changed;
}

std::vector<const InputRow*> missing_rows(const InputForm& form) {
  std::vector<const InputRow*> missing;
  for (const InputRow& row : form.rows) {
    if (!row.required || (form.target && row.symbol == *form.target)) continue;
    if (trim_ascii_space(row.value).empty()) missing.push_back(&row);
  }
  return missing;
}

CapabilityPage* capability_page(App& app) {
  auto* p = std::get_if<std::unique_ptr<CapabilityPage>>(&app.page);
  return p ? p->get() : nullptr;
}

const CapabilityPage* capability_page(const App& app) {
  auto* p = std::get_if<std::unique_ptr<CapabilityPage>>(&app.page);
  return p ? p->get() : nullptr;
}

// ---- Creation --------------------------------------------------------------------------------

bool choose_dark(const std::optional<std::string>& theme_option) {
  if (theme_option && *theme_option == "dark") return true;
  if (theme_option && *theme_option == "light") return false;
  // The window layer has no theme preference of its own and follows no system setting, so
  // its current theme is its fallback: light.
  return false;
}

std::unique_ptr<App> make_app_state(bool dark) {
  auto app = std::make_unique<App>();
  auto [tx, rx] = make_result_channel();
  app->results_tx = std::move(tx);
  app->results_rx = std::move(rx);
  app->dark = dark;
  return app;
}

void warm_up() {
  try {
    force_geometry_model();
    // One search builds the reader's index before the user types.
    rank_capabilities(geometry_model(), "energy", 1);
  } catch (...) {
    // The model is built again on first use, where its failure is reported.
  }
}

void apply_open_option(App& app, UiContext& ctx, std::string_view open) {
  size_t slash = open.find('/');
  std::string_view model = open.substr(0, slash);
  std::string_view cap = slash == std::string_view::npos ? std::string_view() : open.substr(slash + 1);
  if (model != GEOMETRY_ID) return;
  if (!cap.empty()) {
    open_capability(app, ctx, GEOMETRY_ID, cap, true);
  } else {
    app.page = ModelPage{GEOMETRY_ID};
  }
}

std::unique_ptr<App> create_app(UiContext& ctx, const LaunchOptions& options, float ui_scale) {
  // The faces are part of the program; should one be missing, the toolkit's own font
  // keeps the window readable.
  if (!install_fonts(ImGui::GetIO(), ui_scale)) ImGui::GetIO().Fonts->AddFontDefault();
  const bool dark = choose_dark(options.theme);
  apply_theme(dark, ui_scale);
  std::unique_ptr<App> app = make_app_state(dark);
  app->search = &search_capabilities;
  app->ask = &run_ask;
  app->read_as = &read_inputs_as;
  app->spawn(&warm_up);  // not started: the model is built on first use instead
  if (options.ask) {
    app->ask_text = *options.ask;
    submit_ask(*app, ctx);
  } else if (options.open) {
    apply_open_option(*app, ctx, *options.open);
  }
  return app;
}

// ---- Actions ----------------------------------------------------------------------------------

void open_overview(App& app, Page page) {
  app.page = std::move(page);
  app.page_changed = true;
  // No search result is the page shown: none stays highlighted.
  app.search_selection = NO_SEARCH_ROW;
}

void open_capability(App& app, UiContext& ctx, std::string_view model_id, std::string_view key,
                     bool compute_now) {
  if (model_id != GEOMETRY_ID) return;
  std::optional<InputForm> form;
  try {
    form = build_input_form(key);
  } catch (const std::exception&) {
    form.reset();  // the model could not be built: nothing opens
  }
  if (!form) return;

  auto page = std::make_unique<CapabilityPage>();
  page->key = std::string(key);
  const ModelDocument& doc = load_model_document(GEOMETRY_MODEL_INDEX);
  page->cap_data = doc.find_cap(key);
  page->title = page->cap_data ? page->cap_data->name : title_from_key(key);
  if (const IndexModel* model = find_catalog_model(load_catalog(), GEOMETRY_ID)) {
    if (auto found = find_catalog_capability(*model, key)) page->topic = found->topic->name;
  }
  page->form = std::move(*form);
  page->model_entry = &MODELS[GEOMETRY_MODEL_INDEX];
  page->figures_dark = app.dark;
  page->busy = false;

  app.page = std::move(page);
  app.reveal_capability = CapabilityRef{GEOMETRY_ID, std::string(key)};
  app.reading_capability.reset();
  app.page_changed = true;
  app.ask_unavailable = false;
  // The keyboard focus belongs to the page that opened: the next Tab goes into it, wherever
  // the page was opened from (a button or row keeps no focus of its own).
  app.focus.button.reset();
  app.focus.page_start = true;
  // The side panel's highlight follows the page shown: its row when the list holds it, else
  // none (a selection past the last row highlights nothing).
  if (app.search) {
    const std::vector<SearchItem> rows = app.search(app.search_text, SEARCH_ROWS);
    app.search_selection = static_cast<size_t>(
        std::find_if(rows.begin(), rows.end(), [&](const SearchItem& r) { return r.key == key; }) - rows.begin());
  }
  // A compute still running for the page just left carries the current serial: without a
  // new one its answer would land on this page.
  ++app.compute_serial;
  if (compute_now) start_compute(app, ctx);
}

void open_reading(App& app, UiContext& ctx, std::string_view model_id, std::string_view key) {
  if (!app.reading) {
    open_capability(app, ctx, model_id, key, true);
    return;
  }
  const AskReading r = *app.reading;
  const bool same = r.capability.model_id == model_id && r.capability.key == key;
  open_capability(app, ctx, model_id, key, false);
  app.reading_capability = CapabilityRef{GEOMETRY_ID, std::string(key)};
  CapabilityPage* page = capability_page(app);
  if (!page) return;
  InputForm& form = page->form;
  form.asked = r.asked;

  if (form.is_formula && r.target) {
    for (const InputRow& row : form.rows)
      if (row.symbol == *r.target) {
        form.target = *r.target;
        break;
      }
  }
  const std::optional<std::string> t = form.target;
  auto is_target = [&](const InputRow& row) { return t && row.symbol == *t; };

  // Another reading picked on the page reads the question again as that capability, so the
  // form holds what the question stated and nothing else: a row the question does not give
  // is left empty, never filled from the worked example, and nothing is computed until the
  // form is complete.
  std::vector<AskReadInput> inputs = r.inputs;
  if (!same && app.read_as) {
    // The picked capability's own reading, and the result it reads as asked, which the
    // answer leads with; the card says what it left out.
    if (std::optional<AskReadAs> again = app.read_as(r.question, key)) {
      inputs = again->inputs;
      form.asked = again->asked;
      page->picked_reading = std::move(again);
    }
  }
  for (InputRow& row : form.rows) {
    if (is_target(row)) continue;
    if (const AskReadInput* in = input_for_row(inputs, row.symbol)) {
      row.value = in->value;
      if (row.has_unit_box()) row.unit = in->unit;
    } else {
      row.value.clear();
    }
  }

  const std::vector<const InputRow*> missing = missing_rows(form);
  const auto refused = std::ranges::find_if(inputs, [](const AskReadInput& in) { return !in.refused.empty(); });
  if (same) {
    if (refused != inputs.end()) {
      // The engine refused a stated value the field cannot hold: computing the form would
      // only find the field empty, so the card says why and the field waits for a value.
      app.focus_input = refused->name;
    } else if (r.answered) {
      start_compute(app, ctx);
    } else if (!r.needs.empty()) {
      app.focus_input = r.needs.front();
    } else if (!missing.empty()) {
      app.focus_input = missing.front()->symbol;
    } else {
      app.focus_input.reset();
    }
  } else {
    if (refused != inputs.end())
      app.focus_input = refused->name;
    else if (missing.empty())
      start_compute(app, ctx);
    else
      app.focus_input = missing.front()->symbol;
  }
}

void start_compute(App& app, UiContext& ctx) {
  CapabilityPage* page = capability_page(app);
  if (!page) return;
  ++app.compute_serial;
  page->busy = true;
  page->computing_values = form_values(page->form);
  page->computing_serial = app.compute_serial;
  ComputeJob job;
  job.sender = app.results_tx;
  job.form = page->form;
  job.model_entry = *page->model_entry;
  job.context = ctx.repaint_request();
  job.serial = app.compute_serial;
  job.dark = app.dark;
  // When no thread can be started the job's INTERNAL_ERROR answer is sent at once, so the
  // page does not stay busy.
  start_compute_job(std::move(job), app.spawn);
}

void submit_ask(App& app, UiContext& ctx) {
  const std::string question(trim_ascii_space(app.ask_text));
  if (question.empty()) return;
  if (!app.ask) {
    // Nothing can read the question in this build; say so rather than show a reading.
    app.ask_unavailable = true;
    return;
  }
  std::variant<AskReading, NotRead> result = app.ask(question);
  if (NotRead* nr = std::get_if<NotRead>(&result)) {
    app.reading.reset();
    // The card names the question it is about until another is asked, whatever the box holds.
    if (nr->question.empty()) nr->question = question;
    app.not_read = std::move(*nr);
    // A question that was not read must not sit above the answer of another one: the page
    // keeps its form and drops its answer (and any compute still on its way).
    if (CapabilityPage* page = capability_page(app)) {
      page->result.reset();
      page->request.reset();
      page->figures.clear();
      page->figures_note.clear();
      page->result_serial = 0;
      page->rerender_running = false;
      page->busy = false;
      ++app.compute_serial;
    }
    return;
  }
  AskReading& r = std::get<AskReading>(result);
  if (r.question.empty()) r.question = question;
  app.not_read.reset();
  app.reading = std::move(r);
  const std::string_view model_id = app.reading->capability.model_id;
  const std::string key = app.reading->capability.key;
  open_reading(app, ctx, model_id, key);
}

bool rerender_if_needed(App& app, UiContext& ctx) {
  CapabilityPage* page = capability_page(app);
  if (!page || page->figures.empty() || page->figures_dark == app.dark || page->rerender_running)
    return false;
  // The figures of the answer shown, drawn again for the new theme on a worker; until they
  // come back the page keeps the figures of the other theme. A switch back and forth while
  // one is on its way starts another once it has come back, so the page ends in the theme
  // shown. The job carries the serial of the answer the figures belong to, so figures of an
  // older answer never replace those of a newer one.
  RerenderJob job;
  job.sender = app.results_tx;
  for (const ShownFigure& f : page->figures) job.figures.push_back(f.figure);
  job.context = ctx.repaint_request();
  job.serial = page->result_serial;
  job.dark = app.dark;
  if (!app.spawn([job = std::move(job)]() mutable { rerender_figures(std::move(job)); })) return false;
  page->rerender_running = true;
  return true;
}

// ---- Messages -----------------------------------------------------------------------------------

std::vector<ShownFigure> upload_figure_textures(UiContext& ctx, std::vector<FigureImage> figures) {
  std::vector<ShownFigure> shown;
  shown.reserve(figures.size());
  for (FigureImage& f : figures) {
    ShownFigure s;
    if (f.image && f.image->width > 0 && f.image->height > 0 &&
        f.image->pixels.size() == static_cast<size_t>(f.image->width) * f.image->height * 4) {
      s.texture = ctx.upload_texture("fig-" + f.slug, static_cast<int>(f.image->width),
                                     static_cast<int>(f.image->height), f.image->pixels.data());
    }
    s.figure = std::move(f);
    shown.push_back(std::move(s));
  }
  return shown;
}

bool apply_worker_message(App& app, UiContext& ctx, WorkerMessage message) {
  CapabilityPage* page = capability_page(app);
  if (!page) return false;
  return std::visit(
      [&](auto& m) -> bool {
        using M = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<M, ComputedMessage>) {
          if (m.serial != app.compute_serial) return false;
          page->busy = false;
          page->result = std::move(m.result);
          page->request = std::move(m.request);
          page->figures = upload_figure_textures(ctx, std::move(m.figures));
          page->figures_note = std::move(m.figures_note);
          page->figures_dark = m.dark;
          page->result_serial = m.serial;
          page->rerender_running = false;
          page->result_values = page->computing_values;
          // An answer on the page ends what was said about reading the question: a question not
          // read, or the reading's complaint about what it could not read.
          if (page->result && page->result->solved) {
            app.not_read.reset();
            if (app.reading && app.reading_capability == CapabilityRef{GEOMETRY_ID, page->key})
              app.reading->message.clear();
          }
          return true;
        } else {
          // Re-rendered figures: they belong to the answer whose serial they carry, and
          // replace the figures only while that answer is the one shown.
          if (page->result_serial == 0 || m.serial != page->result_serial) return false;
          page->figures = upload_figure_textures(ctx, std::move(m.figures));
          page->figures_dark = m.dark;
          page->rerender_running = false;
          return true;
        }
      },
      message);
}

void drain_results(App& app, UiContext& ctx) {
  while (std::optional<WorkerMessage> m = app.results_rx.try_recv()) apply_worker_message(app, ctx, std::move(*m));
}

// ---- Texts ------------------------------------------------------------------------------------

std::string copy_text(const ResultRow& row) {
  if (row.unit.empty()) return row.full_text;
  return row.full_text + " " + row.unit;
}

std::string elapsed_text(double ms) {
  char buf[64];
  if (!(ms >= 1.0))
    std::snprintf(buf, sizeof buf, "%.2f ms", ms);
  else if (ms < 100.0)
    std::snprintf(buf, sizeof buf, "%.1f ms", ms);
  else
    std::snprintf(buf, sizeof buf, "%.0f ms", ms);
  return buf;
}

std::string_view outcome_heading(Outcome outcome) {
  switch (outcome) {
    case Outcome::Solved: return "Answer";
    case Outcome::Ambiguous: return "More than one reading";
    case Outcome::OutOfScope: return "Outside this model";
    case Outcome::NeedsInput: return "A value is missing";
    case Outcome::InvalidInput: return "An input cannot be used";
    case Outcome::UnrecognizedFormat: return "Not understood";
    case Outcome::InternalError: break;
  }
  return "Not computed";
}

std::string group_digits(uint64_t count) {
  std::string digits = std::to_string(count);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

ColumnLayout central_column(float available, float scale) {
  float content = std::min(available - 14.0f * scale, 1180.0f * scale);
  float margin = std::max(0.0f, (available - content) / 2.0f);
  return {content, margin};
}

}  // namespace ov
