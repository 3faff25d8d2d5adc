// A row's selection box; its label around it is the finger-sized target on touch screens.

export function CaseSelection({ coche, nom, onBasculer }: { coche: boolean; nom: string; onBasculer: () => void }) {
  return (
    <label class="keldra-module-case-cible" onClick={(e) => e.stopPropagation()}>
      <input type="checkbox" class="keldra-module-case" checked={coche} aria-label={nom} onChange={onBasculer} />
    </label>
  );
}
