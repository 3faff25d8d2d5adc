// Drawings imported with "?png" arrive as inline PNG addresses (plugins/pngDepuisSvg.ts).
declare module "*.svg?png" {
  const adresse: string;
  export default adresse;
}
