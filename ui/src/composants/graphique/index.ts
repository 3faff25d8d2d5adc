// Charts drawn by the application itself: a pure layout, then SVG markup from it.

export { disposerCourbe, type DispositionCourbe, type Graduation, type PointDonne, type PointPlace } from "./courbe";
export { svgCourbe, type OptionsSvg } from "./svg";
