// The join screen's red error line, just above the form's button.
export function LigneErreur({ message }: { message: string }) {
  if (!message) return null;
  return (
    <p class="keldra-acces__message keldra-acces__message--gauche" role="alert">
      {message}
    </p>
  );
}
