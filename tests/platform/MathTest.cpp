/*
 * Checks the shared tolerances, vectors, points and the 2D, 3D and 4x4 matrices. The tolerance
 * test comes first because comparisons such as point equality, isParallel and isIdentity accept
 * small differences; it changes the shared record and must leave the defaults behind for the tests
 * after it. Matrix tests mostly transform a simple point or vector and compare the result, which
 * pins down the multiplication order and the layout of the axes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "zol/Core/Assert/Assert.h"
#include "zol/Core/Math/2D/Matrix2D.h"
#include "zol/Core/Math/3D/Matrix3D.h"
#include "zol/Core/Math/Epsilon.h"
#include "zol/Core/Math/Factories.h"
#include "zol/Core/Math/Matrix4x4.h"
#include "zol/Core/Math/Vector.h"

using namespace zol::math;
using zol::assert::RecordedAssert;
using zol::assert::ScopedRecorder;
constexpr double pi = std::numbers::pi;

namespace {
void expectNear(_3d::Vector const& a, _3d::Vector const& b, double tol = 1e-12) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}
// Goes through the vector overload, so points and vectors are held to the same tolerance.
void expectNear(_3d::Point const& a, _3d::Point const& b, double tol = 1e-12) {
  expectNear(_3d::Vector{a.x, a.y, a.z}, _3d::Vector{b.x, b.y, b.z}, tol);
}
}  // namespace

TEST(MathEpsilon, DefaultsSetAndSave) {
  // A reference to the shared record, so later changes and their restoration are visible through
  // e.
  Epsilon& e = Epsilon::current();
  EXPECT_EQ(e.distance(), 1e-6);
  EXPECT_EQ(e.angle(), 1e-6);
  EXPECT_EQ(e.point(), 1e-6);
  EXPECT_THROW(e[3], std::out_of_range);
  try {
    // Declared inside the try block so that unwinding destroys it, and restores the values, before
    // the checks after the handler run.
    EpsilonSave save;
    // With false the value is absolute: 10 * 1e-9 gives 1e-8 for distance and point, while the
    // angle stays.
    e.set(10.0, false);
    EXPECT_DOUBLE_EQ(e[0], 1e-8);
    EXPECT_DOUBLE_EQ(e[1], 1e-6);
    EXPECT_DOUBLE_EQ(e[2], 1e-8);
    // With true the present values are multiplied: 1e-8 * 3 is 3e-8, where an absolute 3 would
    // give 3e-9.
    e.set(3.0, true);
    EXPECT_DOUBLE_EQ(e.distance(), 3e-8);
    EXPECT_DOUBLE_EQ(e.point(), 3e-8);
    // Zero, negative, infinite and NaN arguments leave the record as it was, in both modes.
    for (double ignored : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")}) {
      e.set(ignored, false);
      e.set(ignored, true);
    }
    EXPECT_DOUBLE_EQ(e.distance(), 3e-8);
    e.set(1000.0, false);  // what generation sets: the defaults
    EXPECT_DOUBLE_EQ(e.point(), 1e-6);
    // Changes all three values right before the throw, so the final checks fail if any one is not
    // restored.
    e.setValues(1, 2, 3);
    throw std::runtime_error("leave the scope by an exception");
  } catch (std::runtime_error const&) {
  }
  EXPECT_EQ(e.distance(), 1e-6);
  EXPECT_EQ(e.angle(), 1e-6);
  EXPECT_EQ(e.point(), 1e-6);
}

TEST(MathVector, NormalisingAndComparing) {
  // Too short and infinitely long vectors have no usable direction. tryNormalized says so with an
  // empty optional, while normalized hands the vector back.
  EXPECT_FALSE((_3d::Vector{0, 0, 1e-7}.tryNormalized()));
  EXPECT_FALSE((_3d::Vector{std::numeric_limits<double>::infinity(), 0, 0}.tryNormalized()));
  expectNear(*_3d::Vector{0, 3, 4}.tryNormalized(), {0, 0.6, 0.8});
  EXPECT_DOUBLE_EQ((_2d::Vector{3, 4}.normalized().x), 0.6);
  EXPECT_EQ((_2d::Vector{1e-7, 0}.normalized().x), 1e-7);  // too short: unchanged

  struct Case {
    _3d::Vector a, b;
    bool parallel, same;
  };
  // isParallel accepts both senses, isSameDirection just one. A sideways part of 5e-7 is within
  // the tolerance and 1e-5 is not.
  for (auto const& c : {Case{{1, 0, 0}, {5, 0, 0}, true, true}, Case{{1, 0, 0}, {-2, 0, 0}, true, false},
                        Case{{1, 0, 0}, {1, 5e-7, 0}, true, true}, Case{{1, 0, 0}, {1, 1e-5, 0}, false, false},
                        Case{{1, 0, 0}, {0, 1, 0}, false, false}}) {
    EXPECT_EQ(c.a.isParallel(c.b), c.parallel) << c.b.toString();
    EXPECT_EQ(c.a.isSameDirection(c.b), c.same) << c.b.toString();
  }
  // Equality allows a small difference per coordinate, so it is not transitive and unsuitable for
  // hashing or strict ordering.
  EXPECT_TRUE((_3d::Point{1, 2, 3} == _3d::Point{1 + 5e-7, 2, 3 - 5e-7}));
  EXPECT_FALSE((_3d::Point{1, 2, 3} == _3d::Point{1 + 2e-6, 2, 3}));
}

TEST(MathVector, Angles) {
  EXPECT_DOUBLE_EQ((_3d::Vector{1, 0, 0}.innerAngle({0, 0, 2})), pi / 2);
  EXPECT_DOUBLE_EQ((_3d::Vector{1, 0, 0}.innerAngle({-1, 0, 0})), pi);
  // A zero vector has no angle; 0 is returned instead of NaN.
  EXPECT_EQ((_3d::Vector{}.innerAngle({1, 0, 0})), 0.0);

  struct Case {
    _2d::Vector to;
    double angle;
  };
  // The signed angle lies in (-pi, pi]. With y = -0.0 a plain atan2 would give -pi, yet both ways
  // of writing the opposite direction must give pi.
  for (auto const& c : {Case{{0, 1}, pi / 2}, Case{{0, -1}, -pi / 2}, Case{{-1, 0}, pi}, Case{{-1, -0.0}, pi},
                        Case{{1, 1}, pi / 4}, Case{{0, 0}, 0.0}})
    EXPECT_DOUBLE_EQ(_2d::Vector::xAxis().counterClockwiseAngle(c.to), c.angle) << c.to.x << "," << c.to.y;
  _2d::Vector const turned = _2d::Vector{1, 0}.rotate(pi / 2);
  EXPECT_NEAR(turned.x, 0, 1e-15);
  EXPECT_DOUBLE_EQ(turned.y, 1);
}

TEST(MathVector, TextFormAndFactories) {
  EXPECT_EQ((_3d::Point{1, 2, 0}.toString()), "(1.000000, 2.000000, 0.000000)");
  // The text has six decimals, so 1e-7 prints as zero and the text cannot restore a value exactly.
  EXPECT_EQ((_3d::Vector{-0.5, 1e-7, 12345.6789}.toString()), "(-0.500000, 0.000000, 12345.678900)");
  expectNear(PointFactory::fromPoint({1, 2}, 3), {1, 2, 3});
  expectNear(VectorFactory::fromVector(_2d::Vector{1, 2}, 3), {1, 2, 3});
  auto const lifted = PointFactory::fromPoints({{1, 2}, {3, 4}}, 5);
  ASSERT_EQ(lifted.size(), 2u);
  expectNear(lifted[1], {3, 4, 5});
  auto const dropped = _2d::PointFactory::fromPoints(lifted);
  EXPECT_EQ(dropped[1].y, 4);
}

TEST(MathMatrix3D, ConstructionProductAndInverse) {
  _3d::Matrix const m({0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  EXPECT_TRUE(m.isIdentity());
  // The arguments are origin, x axis and z axis. Here y is (0, 0, 1) x (0, 2, 0) = (-2, 0, 0), so
  // the lengths of the given axes carry over.
  _3d::Matrix const placed({1, 2, 3}, {0, 2, 0}, {0, 0, 1});  // nothing normalised; y = z x x
  expectNear(placed.yAxis(), {-2, 0, 0});
  // A point adds the origin: (1, 2, 3) + (0, 2, 0) + (-2, 0, 0) + (0, 0, 1) = (-1, 4, 4). A vector
  // leaves the origin out.
  expectNear(placed.transform(_3d::Point{1, 1, 1}), {-1, 4, 4});
  expectNear(placed.transform(_3d::Vector{1, 1, 1}), {-2, 2, 1});

  // A * B applies A first.
  _3d::Matrix translate;
  translate.setOrigin({5, 0, 0});
  _3d::Matrix const rotate = _3d::Matrix::createZRotate(pi / 2);
  expectNear((translate * rotate).transform(_3d::Point{0, 0, 0}), {0, 5, 0});
  expectNear((rotate * translate).transform(_3d::Point{0, 0, 0}), {5, 0, 0});

  _3d::Matrix const general = placed * rotate * _3d::Matrix::createScale(1, 2, 3);
  // Checked from both sides on a matrix that moves, turns and scales unevenly, so an inverse that
  // merely transposes the axes would fail.
  EXPECT_TRUE((general * general.inverse()).isIdentity());
  EXPECT_TRUE((general.inverse() * general).isIdentity());
  // The fallback is silent: the caller gets the identity and no sign that there was no inverse.
  EXPECT_TRUE(_3d::Matrix::createScale(1, 0, 1).inverse().isIdentity());  // singular

  // convert is the way back into the matrix's own plane coordinates; it must undo the axis lengths
  // of 2 as well as the origin.
  auto const flat = placed.convert({placed.transform(_3d::Point{7, 8, 0})});
  EXPECT_NEAR(flat[0].x, 7, 1e-12);
  EXPECT_NEAR(flat[0].y, 8, 1e-12);
}

TEST(MathMatrix3D, RotationsAndPredicates) {
  expectNear(_3d::Matrix::createYRotate(pi / 2).transform(_3d::Vector{0, 0, 1}), {1, 0, 0});
  expectNear(_3d::Matrix::createXRotate(-pi / 2).transform(_3d::Vector{0, 0, 1}), {0, 1, 0});
  expectNear(_3d::Matrix::createRotate({0, 0, 5}, pi / 2).transform(_3d::Vector{1, 0, 0}), {0, 1, 0});
  // A third of a turn about the diagonal moves x to y, y to z and z to x. The axis need not have
  // unit length.
  expectNear(_3d::Matrix::createRotate({1, 1, 1}, 2 * pi / 3).transform(_3d::Vector{1, 0, 0}), {0, 1, 0});

  _3d::Matrix mirrored;
  mirrored.reverseLocalXAxis();
  expectNear(mirrored.xAxis(), {-1, 0, 0});
  EXPECT_TRUE(mirrored.isMirror());
  EXPECT_FALSE(_3d::Matrix::createZRotate(1).isMirror());
  EXPECT_TRUE(_3d::Matrix::createZRotate(1).isOnly2dTransformation());
  EXPECT_FALSE(_3d::Matrix::createXRotate(1).isOnly2dTransformation());
  // Orthogonal refers to the angles between the axes, not to their lengths; the next matrix has y
  // leaning towards x and fails.
  EXPECT_TRUE(_3d::Matrix::createScale(1, 2, 3).isOrthogonal());
  EXPECT_FALSE((_3d::Matrix({1, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0}).isOrthogonal()));

  // The twelve numbers are the x, y and z axes followed by the origin. Dropping the z parts leaves
  // 1 to 6, and going back fills in a unit z axis at index 8.
  _2d::Matrix const m2 = _3d::Matrix({1, 2, 0, 3, 4, 0, 0, 0, 1, 5, 6, 0}).toMatrix2d();
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(m2[i], static_cast<double>(i + 1));
  _3d::Matrix const back = m2.toMatrix3d();
  EXPECT_EQ(back[8], 1);
  EXPECT_EQ(back[9], 5);
}

TEST(MathMatrix3D, PlaneThroughPoints) {
  EXPECT_FALSE(_3d::MatrixFactory::fromPoints({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}));
  EXPECT_FALSE(_3d::MatrixFactory::fromPoints({{0, 0, 0}, {1, 0, 0}}));
  // The first point becomes the origin, and the counter-clockwise loop makes the normal point up.
  auto const plane = _3d::MatrixFactory::fromPoints({{1, 1, 2}, {2, 1, 2}, {2, 2, 2}, {1, 2, 2}});
  ASSERT_TRUE(plane);
  expectNear(plane->zAxis(), {0, 0, 1});
  expectNear(plane->origin(), {1, 1, 2});
  EXPECT_TRUE(plane->isOrthogonal());
  EXPECT_FALSE(plane->isMirror());
}

TEST(MathMatrix2D, ScaleOrderEqualityAndRotate) {
  auto const translate = _2d::MatrixFactory::createTranslate(_2d::Point{1, 0});
  _2d::Matrix pre = translate, post = translate;
  pre.scale(2, 3, Pre);    // scale first, then translate
  post.scale(2, 3, Post);  // translate first, then scale
  // Scaling first gives 1 * 2 + 1 = 3; translating first gives (1 + 1) * 2 = 4.
  EXPECT_EQ(pre.transform(_2d::Point{1, 1}).x, 3);
  EXPECT_EQ(post.transform(_2d::Point{1, 1}).x, 4);
  EXPECT_EQ(post.transform(_2d::Point{1, 1}).y, 3);
  _2d::Matrix other = translate;
  other.scale(2, 2, static_cast<MatrixMultiplyOrder>(7));  // any other value acts as Post
  EXPECT_EQ(other.origin().x, 2);

  EXPECT_TRUE((_2d::MatrixFactory::fromDoubles(1, 5e-7, 0, 1, 0, 0) == _2d::Matrix()));
  EXPECT_FALSE((_2d::MatrixFactory::fromDoubles(1, 5e-6, 0, 1, 0, 0).isIdentity()));

  ScopedRecorder recorder;
  // The argument is the direction of the new x axis; y follows a quarter turn on, which gives (-1,
  // 0).
  auto const r = _2d::MatrixFactory::createRotate({0, 1});
  EXPECT_EQ(r.yAxis().x, -1);
  EXPECT_TRUE(recorder.reports().empty());
  _2d::MatrixFactory::createRotate({0, 2});
  ASSERT_EQ(recorder.reports().size(), 1u);
  EXPECT_EQ(recorder.reports()[0].message, "vectorDirection must be normalized.");
  EXPECT_EQ(recorder.reports()[0].function, "zol::math::_2d::MatrixFactory::createRotate");
}

TEST(MathMatrix4x4, InverseTransposeKeepsNormalsPerpendicular) {
  // The uneven scale is what matters: it takes the tangent to (1, -4) and would take the normal to
  // (1, 4), whose dot product is -15. The inverse transpose gives (1, 0.25) and a product of 0,
  // which the rotation keeps.
  _3d::Matrix const m = _3d::Matrix::createScale(1, 4, 1) * _3d::Matrix::createZRotate(0.3);
  _3d::Vector const tangent{1, -1, 0}, normal{1, 1, 0};
  _3d::Vector const n = Matrix4x4(m).asInversedMatrix().asTransposedMatrix().transform(normal);
  EXPECT_NEAR(n.dot(m.transform(tangent)), 0, 1e-12);
  expectNear(Matrix4x4(m).transform(tangent), m.transform(tangent));
  // A singular matrix has no inverse here either, and the vector comes through unchanged.
  expectNear(Matrix4x4(_3d::Matrix::createScale(0, 1, 1)).asInversedMatrix().transform(tangent), tangent);
}
