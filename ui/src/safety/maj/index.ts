// Updates: what the shell needs at every start. The update screen itself loads on first use from
// "./EcranMisesAJour", with the signature verifier, so neither weighs on the start.
export { rappelDu, versionABienvenue, oublierBienvenue } from "./preferencesMaj";
