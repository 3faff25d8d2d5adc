export function CaseSelection({ coche, nom, onBasculer }: { coche: boolean; nom: string; onBasculer: () => void }) {
  return (
    <input
      type="checkbox"
      class="keldra-module-case"
      checked={coche}
      aria-label={nom}
      onClick={(e) => e.stopPropagation()}
      onChange={onBasculer}
    />
  );
}
