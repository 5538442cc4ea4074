#pragma once
// The analytics stand-in: named events with ordered parameters (a name may repeat), user
// properties and screen reports. Reports are fire-and-forget. The engine keeps one Analytics
// service; its sink is a JSON-lines file in the data folder ("analytics.jsonl", moved to
// "analytics.jsonl.1" at a megabyte) unless a test installs a memory sink.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/rotating_file.hpp"

namespace eng {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, std::int64_t> value;
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string name;
  std::vector<AnalyticsParameter> parameters;  // in the order they were added

  AnalyticsEvent& Add(std::string parameter, std::string value);
  AnalyticsEvent& Add(std::string parameter, std::int64_t value);
  // The first parameter of that name, or nullptr.
  const AnalyticsParameter* Find(std::string_view parameter) const;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void LogEvent(const AnalyticsEvent& event) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) = 0;
};

// Appends one JSON object per line to a file, never through a link planted in its place; a file
// that cannot be opened costs a log line, never the game.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  explicit JsonLinesAnalyticsSink(std::string path);
  void LogEvent(const AnalyticsEvent& event) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
  void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override;
  const std::string& Path() const { return m_path; }

 private:
  void Append(const std::string& line);
  std::string m_path;
  // A player's record of years stays small: the newest megabyte and the one before it.
  RotatingFile m_file{std::size_t{1} << 20};
  bool m_opened = false;
  bool m_reportedFailure = false;
};

// Keeps everything in memory, for tests.
class MemoryAnalyticsSink : public AnalyticsSink {
 public:
  struct Screen {
    std::string name;
    std::string screenClass;
  };
  void LogEvent(const AnalyticsEvent& event) override { events.push_back(event); }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    userProperties.emplace_back(name, value);
  }
  void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) override {
    screens.push_back({screenName, screenClass});
  }
  // Events of that name, oldest first.
  std::vector<const AnalyticsEvent*> EventsNamed(std::string_view name) const;

  std::vector<AnalyticsEvent> events;
  std::vector<std::pair<std::string, std::string>> userProperties;
  std::vector<Screen> screens;
};

// The engine's analytics service (Engine::Service<Analytics>()); it outlives every scene.
class Analytics : public System {
 public:
  // The sink in use; "analytics.jsonl" in the data folder until one is installed.
  AnalyticsSink& Sink();
  void SetSink(std::unique_ptr<AnalyticsSink> sink) { m_sink = std::move(sink); }

  void LogEvent(const AnalyticsEvent& event) { Sink().LogEvent(event); }
  void SetUserProperty(const std::string& name, const std::string& value) {
    Sink().SetUserProperty(name, value);
  }
  void SetCurrentScreen(const std::string& screenName, const std::string& screenClass) {
    Sink().SetCurrentScreen(screenName, screenClass);
  }

 private:
  std::unique_ptr<AnalyticsSink> m_sink;
};

}  // namespace eng
