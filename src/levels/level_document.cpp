/*
 * Turns level XML into an XMLLevel and back. Parsing goes from cheap checks on the raw bytes to
 * the XML parse, the single root element, the scalar fields, their bounds and at last the tiles.
 * One Reader passes through these stages and keeps the first error, so reads can follow one
 * another without a check after each. The grid check must come before the tiles, whose table of
 * taken cells is sized from Rows and Columns. Writing checks nothing and emits the elements that
 * parsing looks for.
 */
#include "levels/level_document.hpp"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "board/bubble_types.hpp"
#include "engine/core/log.hpp"
#include "levels/level_numbers.hpp"

namespace {

// File text quoted in a message: at most 40 bytes, made printable, so that a message naming it
// can go to a terminal or the screen.
std::string Quoted(std::string_view text) {
  // 40 bytes are quoted whole; 41 become the first 40 and "...".
  return text.size() > 40 ? eng::Printable(text.substr(0, 40)) + "..." : eng::Printable(text);
}

// What a number is, for the error message; the words are only put together on failure.
struct Subject {
  std::string_view item;        // "tile", "rating score", or empty for the level's own fields
  std::size_t index = 0;        // 1-based number of the item
  // Null for rating scores, where the item itself holds the number; Reader::Int needs it set,
  // since it finds the child by this name.
  const char* field = nullptr;  // the element's name

  // {"tile", 3, "Color"} gives "tile 3 Color", {{}, 0, "Rows"} gives "Rows", and {"rating score",
  // 2, nullptr} gives "rating score 2".
  std::string Text() const {
    std::string text;
    if (!item.empty()) text = std::string(item) + " " + std::to_string(index);
    if (field) text += (text.empty() ? "" : " ") + std::string(field);
    return text;
  }
};

// Collects the first problem found while reading; later reads become no-ops.
class Reader {
 public:
  // Only a view is kept, so the source name must outlive the reader; Fail copies it into the
  // error.
  explicit Reader(std::string_view source) : m_source(source) {}

  bool Failed() const { return m_error.has_value(); }
  void Fail(std::string reason) {
    if (!m_error) m_error = LevelError{std::string(m_source), std::move(reason)};
  }
  // Call only after Failed() is true: the optional is dereferenced unchecked, and its text is
  // moved out, so once is enough.
  LevelError TakeError() { return std::move(*m_error); }

  // The whole number held by `parent`'s first child element `subject.field`; 0 when there is none.
  int Int(pugi::xml_node parent, Subject subject) {
    const pugi::xml_node node = parent.child(subject.field);
    // A missing element gives 0, but one that is present and empty goes to IntOf and is refused
    // there.
    return node ? IntOf(node, subject) : 0;
  }

  int IntOf(pugi::xml_node node, const Subject& subject) {
    if (Failed()) return 0;
    // Nearly always the element holds one run of text; comments or CDATA can split it.
    std::string joined;
    std::string_view text;
    int parts = 0;
    for (pugi::xml_node part : node.children()) {
      if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata) {
        // The first part is only viewed; a copy is made when a second one turns up. For "1", a
        // comment, then "2", joined becomes "1" and then "12".
        if (parts++ == 1) joined = text;
        if (parts == 1)
          text = part.value();
        else
          joined += part.value();
      } else if (part.type() == pugi::node_element) {
        // A child element is refused even when digits stand beside it; comments are passed over.
        Fail(subject.Text() + " holds elements, not a number");
        return 0;
      }
    }
    if (parts > 1) text = joined;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::string_view digits = text;
    while (!digits.empty() && isSpace(digits.front())) digits.remove_prefix(1);
    while (!digits.empty() && isSpace(digits.back())) digits.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so one plus is dropped: "+5" reads as 5. "+-5"
    // keeps its plus and is refused, as is a lone "+".
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character that doesn't fit, so "12a" is caught by its end
    // pointer. For too large a number the end still lies past all digits, which lets "99999999999"
    // through to the range message below.
    if (digits.empty() || end != digits.data() + digits.size() || error == std::errc::invalid_argument) {
      Fail(subject.Text() + " \"" + Quoted(text) + "\" is not a whole number");
      return 0;
    }
    if (error == std::errc::result_out_of_range) {
      Fail(subject.Text() + " " + Quoted(text) + " is out of range");
      return 0;
    }
    return value;
  }

 private:
  std::string_view m_source;
  std::optional<LevelError> m_error;
};

int LineOf(std::string_view text, std::ptrdiff_t offset) {
  const auto end =
      text.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(text.size()));
  return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// X is the row and Y the column, both counted from 0.
std::string CellText(const XMLTile& tile) {
  return "row " + std::to_string(tile.X) + ", column " + std::to_string(tile.Y);
}

// The numbers that feed sums: bounded, so that no score or shot count can overflow.
void CheckNumbers(const XMLLevel& level, Reader& reader) {
  if (level.TotalBalls > kMaxTotalBalls)
    return reader.Fail("TotalBalls is " + std::to_string(level.TotalBalls) + "; a level gives at most " +
                       std::to_string(kMaxTotalBalls) + " shots");
  // A level without the RatingScores element is accepted here.
  if (!level.RatingScores) return;
  for (std::size_t i = 0; i < level.RatingScores->size(); ++i) {
    const int score = (*level.RatingScores)[i];
    if (score > kMaxRatingScore || score < -kMaxRatingScore)
      return reader.Fail("rating score " + std::to_string(i + 1) + " is " + std::to_string(score) +
                         "; rating scores lie within " + std::to_string(kMaxRatingScore) + " of 0");
  }
}

// Keeps the table in ReadTiles to 200 x 64 = 12,800 cells at most, and keeps negative sizes from
// turning huge in its casts to size_t. A grid of 0 rows or columns passes, but then no tile can
// lie inside it.
void CheckGrid(const XMLLevel& level, Reader& reader) {
  if (level.Rows < 0 || level.Rows > kMaxLevelRows)
    return reader.Fail("Rows is " + std::to_string(level.Rows) + "; a level has 0 to " +
                       std::to_string(kMaxLevelRows) + " rows");
  if (level.Columns < 0 || level.Columns > kMaxLevelColumns)
    return reader.Fail("Columns is " + std::to_string(level.Columns) + "; a level has 0 to " +
                       std::to_string(kMaxLevelColumns) + " columns");
}

// A missing Tiles element arrives as a null node, which has no children, so the level simply stays
// without tiles.
void ReadTiles(pugi::xml_node tiles, XMLLevel& level, Reader& reader) {
  // One flag for each cell, row after row.
  std::vector<bool> taken(static_cast<std::size_t>(level.Rows) * static_cast<std::size_t>(level.Columns));
  for (pugi::xml_node node : tiles.children("Tile")) {
    // Each tile is either stored or ends the reading, so the stored count plus one is this tile's
    // position in the file.
    const std::size_t number = level.Tiles.size() + 1;
    const auto where = [number] { return "tile " + std::to_string(number); };
    XMLTile tile;
    tile.ID = reader.Int(node, {"tile", number, "ID"});
    tile.Color = reader.Int(node, {"tile", number, "Color"});
    tile.X = reader.Int(node, {"tile", number, "X"});
    tile.Y = reader.Int(node, {"tile", number, "Y"});
    // One check serves all four reads, as those after a failure do nothing. It must precede the
    // range checks, which would otherwise judge placeholder zeros.
    if (reader.Failed()) return;
    if (tile.ID < 0 || tile.ID >= kBubbleTypeCount)
      return reader.Fail(where() + " has ID " + std::to_string(tile.ID) + ", which is no bubble kind");
    if (tile.Color < 0 || tile.Color >= kBubbleColorCount)
      return reader.Fail(where() + " has Color " + std::to_string(tile.Color) +
                         ", which is no bubble colour");
    // Must come before the index below, which is valid only for a cell inside the grid.
    if (tile.X < 0 || tile.X >= level.Rows || tile.Y < 0 || tile.Y >= level.Columns)
      return reader.Fail(where() + " at " + CellText(tile) + " lies outside the " +
                         std::to_string(level.Rows) + " x " + std::to_string(level.Columns) + " grid");
    // With 11 columns, row 2, column 3 is cell 2 x 11 + 3 = 25.
    const std::size_t cell = static_cast<std::size_t>(tile.X) * static_cast<std::size_t>(level.Columns) +
                             static_cast<std::size_t>(tile.Y);
    if (taken[cell]) return reader.Fail(where() + " repeats the cell at " + CellText(tile));
    taken[cell] = true;
    level.Tiles.push_back(tile);
  }
}

}  // namespace

LevelLoad ParseLevelDocument(std::string_view text, std::string_view source) {
  Reader reader(source);
  // Use only after reader.Fail, since it takes the stored error.
  const auto failure = [&] { return LevelLoad{std::nullopt, reader.TakeError()}; };
  // Checked first, so an oversized text is neither scanned nor parsed; exactly 8 MiB still passes.
  if (text.size() > kMaxLevelDocumentBytes) {
    reader.Fail("is larger than " + std::to_string(kMaxLevelDocumentBytes >> 20) + " MiB");
    return failure();
  }
  // The parser would end the document at a NUL byte and take whatever came before as all of it.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    reader.Fail("is not a text document (a NUL byte on line " +
                std::to_string(LineOf(text, static_cast<std::ptrdiff_t>(nul))) + ")");
    return failure();
  }

  pugi::xml_document document;
  // As a fragment pugixml keeps text outside the root, so stray content can be refused below.
  const pugi::xml_parse_result parsed = document.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
  if (!parsed) {
    reader.Fail("is not well-formed XML (line " + std::to_string(LineOf(text, parsed.offset)) + ": " +
                parsed.description() + ")");
    return failure();
  }
  // A document has exactly one root element and no text beside it.
  int roots = 0;
  // Setting 2 for stray text makes the count wrong whether the text stands before or after the
  // root. A document without any element leaves 0 and is refused too.
  for (pugi::xml_node node : document.children()) {
    if (node.type() == pugi::node_element) ++roots;
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) roots = 2;
  }
  if (roots != 1) {
    reader.Fail("is not well-formed XML (it needs exactly one root element)");
    return failure();
  }
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "Level") {
    reader.Fail("has the root element \"" + Quoted(root.name()) + "\", not \"Level\"");
    return failure();
  }

  XMLLevel level;
  level.Rows = reader.Int(root, {{}, 0, "Rows"});
  level.Columns = reader.Int(root, {{}, 0, "Columns"});
  level.TotalBalls = reader.Int(root, {{}, 0, "TotalBalls"});
  // An element without items yields an empty list, while a missing one leaves RatingScores unset;
  // WriteLevelDocument keeps that difference.
  if (const pugi::xml_node scores = root.child("RatingScores")) {
    level.RatingScores.emplace();
    for (pugi::xml_node item : scores.children("RatingScores"))
      level.RatingScores->push_back(
          reader.IntOf(item, {"rating score", level.RatingScores->size() + 1, nullptr}));
  }
  // Each stage runs only if the ones before it succeeded, so ReadTiles can rely on Rows and
  // Columns being in range.
  if (!reader.Failed()) CheckNumbers(level, reader);
  if (!reader.Failed()) CheckGrid(level, reader);
  if (!reader.Failed()) ReadTiles(root.child("Tiles"), level, reader);
  if (reader.Failed()) return failure();
  return LevelLoad{std::move(level), std::nullopt};
}

// The level is written as it stands, without the parser's checks, so one outside the bounds gives
// a document that ParseLevelDocument refuses.
std::string WriteLevelDocument(const XMLLevel& level) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = document.append_child("Level");
  // The two namespace attributes play no part in parsing, which looks only at the root's name.
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  root.append_child("Rows").text().set(level.Rows);
  root.append_child("Columns").text().set(level.Columns);
  root.append_child("TotalBalls").text().set(level.TotalBalls);
  if (level.RatingScores) {
    pugi::xml_node scores = root.append_child("RatingScores");
    for (const int score : *level.RatingScores) scores.append_child("RatingScores").text().set(score);
  }
  // Written even when the level has no tiles.
  pugi::xml_node tiles = root.append_child("Tiles");
  for (const XMLTile& tile : level.Tiles) {
    pugi::xml_node node = tiles.append_child("Tile");
    node.append_child("ID").text().set(tile.ID);
    node.append_child("Color").text().set(tile.Color);
    node.append_child("X").text().set(tile.X);
    node.append_child("Y").text().set(tile.Y);
  }
  std::ostringstream out;
  document.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.str();
}
