// SPDX-FileCopyrightText: 2026 Quirinel-Projekt
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/geometry.h"

#include <array>
#include <optional>

// The double cone whose section with a plane is the figure's conic, with the two spheres
// inscribed in the cone that touch the plane (at the foci) and the cone (along a circle each).
// Space coordinates: the apex at the origin, the cone's axis along z, the plane's normal in the
// xz plane; lengths in axis units, angles in radians unless a name says degrees.

struct Vec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};
Vec3 operator+(Vec3 a, Vec3 b);
Vec3 operator-(Vec3 a, Vec3 b);
Vec3 operator*(double k, Vec3 a);
double Dot(Vec3 a, Vec3 b);
double Length(Vec3 a);

// Half the opening angle of the cone (between a generator and the axis) and the angle between
// the plane and the axis, with ε = cos β / cos α.
struct ConeAngles {
    double alpha = 0.0;
    double beta = 0.0;
};

// The half opening angle every ellipse's cone has; a hyperbola's plane keeps it as its angle
// to the axis.
inline constexpr double ConeBaseAngleDegrees = 30.0;

// The angles for the numerical eccentricity ε >= 0, continuous in ε: for ε <= 1 the cone keeps
// the base angle and the plane tilts from perpendicular (the circle) down to the generators'
// angle (ε = 1); for ε > 1 the plane keeps the base angle and the cone opens with
// cos α = cos(base) / ε, which stays below 1 / ε for every ε. Empty for a negative or
// non-finite ε.
std::optional<ConeAngles> ConeAnglesFor(double epsilon);

// One Dandelin sphere: its centre on the axis, its radius, its point of contact with the plane
// (a focus) and its circle of contact with the cone (centre on the axis at `circleZ`).
struct DandelinSphere {
    Vec3 centre;
    double radius = 0.0;
    Vec3 focus;
    double circleZ = 0.0;
    double circleRadius = 0.0;
};

// The cone, the plane and the spheres for a conic with semi-axis a and linear eccentricity e.
// The plane holds the conic in its own frame: the conic's point (x, y) (x along the major
// axis towards F1 for a positive `f1Side`, y up) lies at centre + x along + y across. Sphere 1,
// with focus F1, lies between the apex and the plane; sphere 2 beyond the plane in the same
// nappe for the ellipse, in the other nappe for the hyperbola.
struct DandelinScene {
    ConicKind kind = ConicKind::Ellipse;
    double a = 0.0, b = 0.0, e = 0.0; // semi-axes and linear eccentricity
    ConeAngles angles;
    Vec3 normal;               // unit normal of the plane
    double offset = 0.0;       // the plane is Dot(normal, X) = offset
    double apexDistance = 0.0; // of the apex from the plane
    Vec3 centre, along, across;
    std::array<DandelinSphere, 2> spheres;
};

// Empty where no sphere touches: a <= 0, or ε = e / a equal to 1 (the plane through the apex
// along a generator), or an ellipse's e >= a; also for non-finite values.
std::optional<DandelinScene> DandelinFor(ConicKind kind, double a, double e, int f1Side);

// The plane's point of the conic's frame.
Vec3 OnPlane(const DandelinScene& s, double x, double y);

// The conic's point at the anomaly in degrees as the plane figure turns it (the ellipse's
// (a cos t, b sin t); the hyperbola's (a cosh t, b sinh t) with t from -179 to 180 degrees on
// the branch of positive x), in the conic's frame and in space.
RealPoint SectionPointInPlane(const DandelinScene& s, double degrees);
Vec3 SectionPoint(const DandelinScene& s, double degrees);

// The generator through a point P of the cone and its points on the two circles of contact;
// empty for P at the apex.
struct GeneratorPoints {
    Vec3 q1;
    Vec3 q2;
};
std::optional<GeneratorPoints> GeneratorThrough(const DandelinScene& s, Vec3 p);

// The conic's x of the line where the plane meets the plane of sphere i's circle of contact:
// the directrix belonging to focus i. Empty when the two planes are parallel (the circle).
std::optional<double> DirectrixX(const DandelinScene& s, int sphere);

// The distance of a space point from the surface of the double cone.
double ConeDistance(const DandelinScene& s, Vec3 p);

// The direction the view looks from, in degrees: the azimuth around the axis and the elevation
// above the plane perpendicular to it, kept within ±85.
struct ViewDirection {
    double azimuth = 30.0;
    double elevation = 15.0;
    friend bool operator==(const ViewDirection&, const ViewDirection&) = default;
};
inline constexpr double ElevationLimit = 85.0;
ViewDirection Turned(ViewDirection v, double azimuthBy, double elevationBy);

// A space point in the orthographic view: x to the right, y up, depth towards the viewer.
struct ViewPoint {
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
};
ViewPoint Project(ViewDirection v, Vec3 p);
// The unit vector from the scene towards the viewer.
Vec3 TowardsViewer(ViewDirection v);

// The rectangle of the plane drawn, in the conic's frame, and the heights the cone is drawn
// between (bottom < 0 < top).
struct SceneExtent {
    double xMin = 0.0, xMax = 0.0, yMax = 0.0;
    double bottom = 0.0, top = 0.0;
};
// How far from the axis the part of the scene that every view shows whole reaches: both
// spheres, both foci and the conic's vertices.
double KeyReach(const DandelinScene& s);

// The extent for the scene: each nappe as far as its spheres and the conic's vertices reach,
// with a margin (the ellipse's empty nappe shorter); and reaching P when P lies farther out.
// A hyperbola's cone, which opens the wider the larger ε, ends where its rim is a little wider
// than the key reach, unless its circles of contact or the vertices lie farther out; its plane
// holds both foci.
SceneExtent ExtentOf(const DandelinScene& s, Vec3 p);

// The largest |t| of the hyperbola's branch on the side of x (+1 or -1) that stays within the
// heights of the extent; 0 for the ellipse.
double BranchReach(const DandelinScene& s, const SceneExtent& x, int side);

// Whether the point is hidden from the viewer: behind a sphere or behind the drawn plane. The
// cone is glass and hides nothing. Points on a surface count as in front of it.
bool Hidden(const DandelinScene& s, const SceneExtent& x, ViewDirection v, Vec3 p);
