#pragma once
// A picture of the texture library filling its rectangle, tinted by its colour. Simple stretches the
// picture over the rectangle; Sliced keeps the picture's borders (in texture pixels) unstretched and
// stretches the middle, for panels and buttons of any size; Filled shows only the fill amount of it,
// cut horizontally, vertically or as a clock hand sweeping round the centre (bars, timers). Without a
// texture it is a plain rectangle of its colour.
#include <string>

#include "engine/render/texture_library.hpp"
#include "engine/ui/graphic.hpp"

namespace eng {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts: Left or Right for horizontal fills, Bottom or Top for vertical ones, and the
// direction of the radial fill's starting edge from the centre.
enum class FillOrigin { Left, Right, Bottom, Top };

class UiImage : public Graphic {
 public:
  const std::string& TextureName() const { return m_texture; }
  void SetTexture(std::string name) { m_texture = std::move(name); }

  ImageType Type() const { return m_type; }
  void SetType(ImageType type) { m_type = type; }

  float FillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }
  FillMethod Method() const { return m_method; }
  void SetFillMethod(FillMethod method) { m_method = method; }
  FillOrigin Origin() const { return m_origin; }
  void SetFillOrigin(FillOrigin origin) { m_origin = origin; }
  bool Clockwise() const { return m_clockwise; }
  void SetClockwise(bool clockwise) { m_clockwise = clockwise; }

  // The border a sliced image keeps unstretched; none set means the picture's own border.
  const SliceBorder& Border() const { return m_border; }
  // `unitsPerPixel`: reference units one border pixel takes on screen.
  void SetBorder(SliceBorder border, float unitsPerPixel = 1.0f) {
    m_border = border;
    m_unitsPerPixel = unitsPerPixel;
  }

  void Draw(DrawContext& context) override;

 private:
  void AddSliced(Mesh& mesh, const Affine& toPixels, UiRect rect, const Texture* texture, Color color,
                 const SliceBorder& border) const;
  void AddFilled(Mesh& mesh, const Affine& toPixels, UiRect rect, const Texture* texture, Color color) const;

  std::string m_texture;
  ImageType m_type = ImageType::Simple;
  float m_fillAmount = 1.0f;
  FillMethod m_method = FillMethod::Horizontal;
  FillOrigin m_origin = FillOrigin::Left;
  bool m_clockwise = true;
  SliceBorder m_border;
  float m_unitsPerPixel = 1.0f;
};

}  // namespace eng
