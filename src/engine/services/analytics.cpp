/*
 * Records analytics reports through a replaceable sink. Analytics passes each report to its
 * current sink; the default one turns it into a single line of JSON and appends it to a file,
 * while the memory sink keeps reports in vectors that can be searched.
 */
#include "engine/services/analytics.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/data_folder.hpp"
#include "engine/core/log.hpp"

namespace eng {

AnalyticsEvent& AnalyticsEvent::Add(std::string parameter, std::string value) {
  parameters.push_back({std::move(parameter), std::move(value)});
  return *this;
}

AnalyticsEvent& AnalyticsEvent::Add(std::string parameter, std::int64_t value) {
  parameters.push_back({std::move(parameter), value});
  return *this;
}

// The pointer leads into `parameters`, so a later Add may invalidate it.
const AnalyticsParameter* AnalyticsEvent::Find(std::string_view parameter) const {
  for (const AnalyticsParameter& p : parameters)
    if (p.name == parameter) return &p;
  return nullptr;
}

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::string path) : m_path(std::move(path)) {}

void JsonLinesAnalyticsSink::Append(const std::string& line) {
  std::string reason;
  // Opened once: a file that filled and could not move aside stays closed.
  if (!m_opened) {
    m_opened = true;
    m_file.Open(m_path, reason);
  }
  const bool written = m_file.Append(line + '\n');
  if (!written && !m_reportedFailure) {
    // Reports are fire-and-forget: say so once and carry on.
    m_reportedFailure = true;
    // `reason` is filled only by the call that tried to open the file, so a write that fails later
    // is reported without one.
    Log::Warning("analytics: cannot write " + m_path + (reason.empty() ? std::string() : ": it " + reason));
  }
}

void JsonLinesAnalyticsSink::LogEvent(const AnalyticsEvent& event) {
  // Parameters are a list, not an object: names may repeat and their order matters.
  nlohmann::json params = nlohmann::json::array();
  for (const AnalyticsParameter& p : event.parameters) {
    nlohmann::json value = std::holds_alternative<std::string>(p.value)
                               ? nlohmann::json(std::get<std::string>(p.value))
                               : nlohmann::json(std::get<std::int64_t>(p.value));
    // A braced list of pairs that each begin with a string becomes a JSON object, so every
    // parameter is written like {"name":"level","value":3}.
    params.push_back({{"name", p.name}, {"value", std::move(value)}});
  }
  // dump() without an indent escapes line breaks inside strings, which keeps each report on one
  // line of the file.
  Append(nlohmann::json{{"type", "event"}, {"name", event.name}, {"params", std::move(params)}}.dump());
}

void JsonLinesAnalyticsSink::SetUserProperty(const std::string& name, const std::string& value) {
  Append(nlohmann::json{{"type", "user_property"}, {"name", name}, {"value", value}}.dump());
}

void JsonLinesAnalyticsSink::SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
  Append(nlohmann::json{{"type", "screen"}, {"name", screenName}, {"class", screenClass}}.dump());
}

// The pointers lead into `events` and may dangle once another event is logged.
std::vector<const AnalyticsEvent*> MemoryAnalyticsSink::EventsNamed(std::string_view name) const {
  std::vector<const AnalyticsEvent*> found;
  for (const AnalyticsEvent& e : events)
    if (e.name == name) found.push_back(&e);
  return found;
}

AnalyticsSink& Analytics::Sink() {
  // Created on first use, so installing another sink beforehand means the default one is never
  // made. Installing a null sink brings the file sink back at the next report.
  if (!m_sink) m_sink = std::make_unique<JsonLinesAnalyticsSink>(DataPath("analytics.jsonl"));
  return *m_sink;
}

}  // namespace eng
