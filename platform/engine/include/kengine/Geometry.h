// Points, sizes, rectangles, affine transforms and colours of the engine (points, y up).
#pragma once

#include <cstdint>

namespace kengine
{
using GLubyte = std::uint8_t;

struct Point
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Point() = default;
    constexpr Point(float px, float py) : x(px), y(py) {}

    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator/(float s) const { return {x / s, y / s}; }
    Point& operator+=(const Point& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Point& o) const { return !(*this == o); }
    bool equals(const Point& o, float epsilon = 1e-4f) const;
    float getLength() const;
    float getDistance(const Point& o) const { return (*this - o).getLength(); }
};

struct Size
{
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    bool equals(const Size& o, float epsilon = 1e-4f) const;
};

struct Rect
{
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Point& o, const Size& s) : origin(o), size(s) {}

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges included, so a point on the border is inside.
    bool containsPoint(const Point& p) const;
    bool intersectsRect(const Rect& o) const;
    // The overlap of both; a zero rectangle when they do not overlap.
    Rect intersection(const Rect& o) const;
    bool equals(const Rect& o, float epsilon = 1e-4f) const;
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
};

// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform
{
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    static AffineTransform identity() { return {}; }
    Point apply(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this then parent: the result maps points of this space into the parent's parent.
    AffineTransform concat(const AffineTransform& parent) const;
    AffineTransform invert() const;
};

struct Color3B
{
    GLubyte r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(GLubyte cr, GLubyte cg, GLubyte cb) : r(cr), g(cg), b(cb) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B
{
    GLubyte r = 255, g = 255, b = 255, a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(GLubyte cr, GLubyte cg, GLubyte cb, GLubyte ca) : r(cr), g(cg), b(cb), a(ca) {}
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

// Components from 0 to 1 (particle colours).
struct Color4F
{
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color4F() = default;
    constexpr Color4F(float cr, float cg, float cb, float ca) : r(cr), g(cg), b(cb), a(ca) {}
    // The colour of three bytes at the given alpha.
    static constexpr Color4F fromBytes(const Color3B& c, float alpha)
    {
        return {static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f, static_cast<float>(c.b) / 255.0f,
                alpha};
    }
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
} // namespace kengine
