// A screen that shows only its title for now.
export function EcranTitre({ titre }: { titre: string }) {
  return (
    <section class="keldra-ecran">
      <h1 class="keldra-ecran__titre">{titre}</h1>
    </section>
  );
}
